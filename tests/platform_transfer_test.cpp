// Progress files and codes: the round trip, every refusal of a damaged or foreign carrier, and the
// zlib streams they are packed in.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/base64url.h"
#include "platform/core/checksum.h"
#include "platform/core/log.h"
#include "platform/core/zlib_stream.h"
#include "platform/storage/store.h"
#include "platform/storage/transfer.h"

namespace {

using platform::progress_refusal;

// Writes a store of mixed values as a progress file and as a code, reads both back, then spoils
// them one way at a time and checks that each is refused. The tests share full_values() and the
// fixed time made, so the payload is the same wherever it is written. A read returns a variant
// holding progress_contents or progress_error, and the tests check which before taking it. The
// last two tests take zlib streams and the replacing of a store's values on their own.
std::string from_hex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The refusal test leans on these seven entries: it looks up "keys 7" and 4321 in the written
// file. With either gone, find gives npos and the edit has no place to land.
platform::store_values full_values() {
  platform::store_values v;
  v.emplace("KEY_POINT", 4321);
  v.emplace("KEY_OBJ_CURRNT_KEN", 120);
  v.emplace("LEVEL_SET0", 4);
  v.emplace("BAR_ENDTIME", std::string("5251021304437554591"));
  v.emplace("TIME", std::string());
  // Quotes, a percent sign, a line break and UTF-8 bytes, since the file itself is made of lines.
  v.emplace("ODD \"key\"%", std::string("a\nline \"quoted\" 100% \xe3\x81\x82"));
  // The smallest int, built by subtraction because 2147483648 does not fit in an int and its
  // negation would have a wider type.
  v.emplace("NEGATIVE", -2147483647 - 1);
  return v;
}

const platform::utc_time made = platform::make_utc(2026, 12, 25, 14, 0, 0);

TEST(progress_file, reads_back_every_key_and_value_it_wrote) {
  const std::string file = platform::write_progress_file(full_values(), "otterglade", made);
  EXPECT_EQ(file, platform::write_progress_file(full_values(), "otterglade", made));
  auto read = platform::read_progress_file(file, "otterglade");
  // The message is built only when the check fails, which is when the error is the one held, so
  // std::get finds it.
  ASSERT_TRUE(std::holds_alternative<platform::progress_contents>(read))
      << std::get<platform::progress_error>(read).detail;
  const auto& c = std::get<platform::progress_contents>(read);
  EXPECT_EQ(c.values, full_values());
  EXPECT_EQ(c.made, made);
  EXPECT_EQ(c.game, "otterglade");

  const std::string code = platform::progress_code(file);
  EXPECT_EQ(code.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  // Spaces and line breaks around and inside the code are to be skipped.
  auto again = platform::read_progress_code("\n  " + code.substr(0, 10) + "\n" + code.substr(10) + " \n",
                                            "otterglade");
  ASSERT_TRUE(std::holds_alternative<platform::progress_contents>(again));
  EXPECT_EQ(std::get<platform::progress_contents>(again).values, full_values());
}

TEST(progress_file, refuses_every_damaged_foreign_or_newer_carrier) {
  const std::string good = platform::write_progress_file(full_values(), "otterglade", made);
  std::string flipped = good;
  // '4' is 0x34, so flipping the lowest bit turns 4321 into 5321: still a good number, which
  // leaves the checksum to tell.
  flipped[good.find("4321")] ^= 0x01;
  std::string newer = good;
  // The checksum is left as it was, yet the row expects newer rather than damaged: the format
  // number is judged first.
  newer.replace(0, 8, "ogsave 2");
  std::string count = good;
  count.replace(count.find("keys 7"), 6, "keys 8");
  const std::string other_game = platform::write_progress_file(full_values(), "othergame", made);
  struct row {
    const char* name;
    std::string bytes;
    progress_refusal expected;
  } rows[] = {
      {"a bit flipped", flipped, progress_refusal::damaged},
      {"cut in the middle", good.substr(0, good.size() / 2), progress_refusal::cut_short},
      {"cut before the last newline", good.substr(0, good.size() - 1),
       progress_refusal::cut_short},
      {"checksum missing", good.substr(0, good.rfind("crc32c")), progress_refusal::cut_short},
      {"checksum wrong", good.substr(0, good.size() - 3) + "00\n", progress_refusal::damaged},
      {"another game's", other_game, progress_refusal::foreign},
      {"not a progress file", "PNG\x89 whatever\n", progress_refusal::foreign},
      {"empty", "", progress_refusal::foreign},
      {"a newer format", newer, progress_refusal::newer},
      {"a count that lies, checksum redone", count, progress_refusal::damaged},
      {"huge", std::string(platform::progress_file_limit + 1, 'x'), progress_refusal::too_large},
  };
  // The count row carries a wrong checksum too; redo it so the count itself is what is refused.
  {
    std::string body = count.substr(0, count.rfind("crc32c"));
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", platform::crc32c(body));
    // Index 9 is the count row, counting from 0; a row added above it would move the target.
    rows[9].bytes = body + "crc32c " + buf + "\n";
  }
  for (const row& r : rows) {
    auto read = platform::read_progress_file(r.bytes, "otterglade");
    ASSERT_TRUE(std::holds_alternative<platform::progress_error>(read)) << r.name;
    const auto& e = std::get<platform::progress_error>(read);
    EXPECT_EQ(e.refusal, r.expected) << r.name << ": " << e.detail;
    EXPECT_FALSE(e.detail.empty()) << r.name;
  }
}

TEST(progress_code, refuses_codes_that_are_not_whole) {
  const std::string code =
      platform::progress_code(platform::write_progress_file(full_values(), "otterglade", made));
  std::string flipped = code;
  // Always a different character, and still one of the code's alphabet, so the alphabet alone
  // cannot give it away.
  flipped[code.size() / 2] = flipped[code.size() / 2] == 'A' ? 'B' : 'A';
  // A tiny stream that claims far more than a progress file: a bomb of zeros.
  const std::string bomb = platform::base64url_encode(
      platform::zlib_compress(std::string(platform::progress_file_limit + 10, '\0')));
  // AAAA decodes to three zero bytes, which do not begin a zlib stream. Which refusal comes back
  // is not checked here, only that one does.
  for (const std::string& bad : {code.substr(0, code.size() - 5), flipped, std::string("@@@@"),
                                 std::string("AAAA"), bomb}) {
    auto read = platform::read_progress_code(bad, "otterglade");
    ASSERT_TRUE(std::holds_alternative<platform::progress_error>(read)) << bad.substr(0, 40);
  }
}

TEST(zlib_stream, reads_streams_that_zlib_itself_wrote) {
  // python3 -c "import zlib; print(zlib.compress(b'otters '*40+b'and a clearing by the pond, '*5, 9).hex())"
  const std::string dynamic = from_hex(
      "78dacb2f29492d2a56c81fa550a9c4bc14854485e49cd4c4a2ccbc7485a44a85928c548582fcbc141dbacb0100"
      "1f789e03");
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "otters ";
  for (int i = 0; i < 5; ++i) expected += "and a clearing by the pond, ";
  EXPECT_EQ(platform::zlib_decompress(dynamic, 1 << 16), expected);
  // zlib.compress(b'hello hello hello world', 0): a stored block.
  EXPECT_EQ(platform::zlib_decompress(
                from_hex("7801011700e8ff68656c6c6f2068656c6c6f2068656c6c6f20776f726c64687d08c5"),
                1 << 16),
            "hello hello hello world");
  // The text is 40 * 7 + 5 * 28 = 420 bytes, so a limit of 100 gives no value at all rather than
  // the first 100 bytes.
  EXPECT_EQ(platform::zlib_decompress(dynamic, 100), std::nullopt);  // more than it may hold
  std::string ours = platform::zlib_compress(expected);
  EXPECT_EQ(platform::zlib_decompress(ours, 1 << 16), expected);
  ours[ours.size() - 1] ^= 1;
  EXPECT_EQ(platform::zlib_decompress(ours, 1 << 16), std::nullopt);  // the Adler-32 check
}

TEST(progress_store, a_replacement_is_one_commit) {
  platform::log_sink log;
  auto store = platform::key_value_store::in_memory(log);
  store->write_int("OLD", 1);
  // Saved before the listener is set, so this commit is not counted.
  store->save();
  int commits = 0;
  store->set_commit_listener([&](const platform::store_values&, bool done) { commits += done; });
  ASSERT_TRUE(platform::replace_store(*store, full_values()));
  // OLD has to be gone: the new values take the place of the old ones and are not merged in.
  EXPECT_EQ(store->snapshot(), full_values());
  EXPECT_LE(commits, 1);
}

}  // namespace
