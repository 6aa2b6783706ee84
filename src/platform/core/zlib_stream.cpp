// zlib streams: LZ77 with DEFLATE's fixed codes to write, every block type to read.
#include "platform/core/zlib_stream.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Turns bytes into a zlib stream and back, wholly in memory. Compression looks for earlier repeats
// through hash chains and sends literals and matches through a bit_writer, which appends to the
// output string, before the checksum follows as plain bytes. Decompression checks the header, lets
// an inflater walk the blocks and then compares the checksum with one taken over the result. The
// inflater's methods share one input position and bit buffer, so fields must be read in exactly
// the stream's order, and a false from any of them ends the whole read.
constexpr std::array<std::uint16_t, 29> length_base{3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                                    15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
// Extra bits select a length within an entry's range: entry 8 has base 11 and one bit, so it
// covers 11 and 12. The last entry gives 258 a code without extra bits.
constexpr std::array<std::uint8_t, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distance_base{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The last entry reaches 24577 + 8191 = 32768, the same as the compressor's window.
constexpr std::array<std::uint8_t, 30> distance_extra{0, 0, 0, 0, 1, 1, 2,  2,  3,  3,
                                                      4, 4, 5, 5, 6, 6, 7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class bit_writer {
 public:
  explicit bit_writer(std::string& out) : out_(out) {}
  // A byte is pushed as soon as it fills, so between calls fill_ stays within 0 to 7.
  void bits(std::uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      acc_ |= ((value >> i) & 1u) << fill_;
      if (++fill_ == 8) flush_byte();
    }
  }
  // Sends single bits because bits() would reverse the order: 110 with length 3 must go out as 1,
  // 1, 0.
  void code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) bits((code >> i) & 1u, 1);
  }
  // Pads the last partial byte with zeros. It has to run before anything is appended straight to
  // the string, or the held bits would land after those bytes.
  void finish() {
    if (fill_ > 0) flush_byte();
  }

 private:
  void flush_byte() {
    out_.push_back(static_cast<char>(acc_));
    acc_ = 0;
    fill_ = 0;
  }
  std::string& out_;
  std::uint32_t acc_ = 0;
  int fill_ = 0;
};

// The four ranges are the fixed code's lengths. Symbol 65 becomes 0x71 in 8 bits, and the end
// symbol 256 becomes seven zero bits.
void fixed_literal(bit_writer& w, int symbol) {
  if (symbol < 144) w.code(0x30 + symbol, 8);
  else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.code(symbol - 256, 7);
  else w.code(0xC0 + symbol - 280, 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768; smaller values would run the searches
// below index 0. Length 20 picks base 19, so symbol 269 and the value 1 in two bits; distance 100
// picks base 97, so code 13 and the value 3 in five bits.
void fixed_match(bit_writer& w, int length, int distance) {
  int l = 28;
  while (length_base[l] > length) --l;
  fixed_literal(w, 257 + l);
  w.bits(length - length_base[l], length_extra[l]);
  int d = 29;
  while (distance_base[d] > distance) --d;
  w.code(d, 5);
  w.bits(distance - distance_base[d], distance_extra[d]);
}

// ---- reading -----------------------------------------------------------------------------------

struct huffman {
  // count[n] is how many codes have n bits; symbol lists the coded symbols by length, then by
  // value. The codes themselves are not stored, as decode() derives them from these two.
  std::array<std::uint16_t, 16> count{};
  std::vector<std::uint16_t> symbol;
};

// Canonical codes from their lengths; false for a set of lengths no code can have.
bool build(huffman& h, const std::uint8_t* lengths, int n) {
  h.count.fill(0);
  h.symbol.assign(n, 0);
  for (int i = 0; i < n; ++i) ++h.count[lengths[i]];
  if (h.count[0] == n) return true;  // no codes: legal, but any use of it fails
  // Tracks the codes still free at each length, doubling with each bit. Three codes of length 1
  // give 2 - 3 = -1 and are refused. Leftover codes are accepted, which the fixed distance table
  // needs: it uses 30 of 32.
  int left = 1;
  for (int len = 1; len < 16; ++len) {
    left <<= 1;
    left -= h.count[len];
    if (left < 0) return false;
  }
  std::array<std::uint16_t, 16> offset{};
  // Each length's symbols start where the shorter ones end. Lengths {2, 1, 2} give the symbol
  // order {1, 0, 2}.
  for (int len = 1; len < 15; ++len) offset[len + 1] = offset[len] + h.count[len];
  for (int i = 0; i < n; ++i)
    if (lengths[i] != 0) h.symbol[offset[lengths[i]]++] = static_cast<std::uint16_t>(i);
  return true;
}

class inflater {
 public:
  inflater(std::string_view in, std::size_t max) : in_(in), max_(max) {}

  bool run(std::string& out) {
    int last = 0;
    do {
      if (!bits(1, last)) return false;
      int type = 0;
      if (!bits(2, type)) return false;
      bool ok = type == 0 ? stored(out) : type == 1 ? fixed(out) : type == 2 ? dynamic(out) : false;
      if (!ok) return false;
    } while (!last);
    return true;
  }
  std::size_t consumed() const { return pos_; }  // whole bytes, the partial last byte included

 private:
  // Bytes are loaded only while bits are short, so fewer than 8 remain afterwards and the 32-bit
  // buffer cannot overflow at the 13 bits asked for at most. A need of 0 yields 0 without reading.
  bool bits(int need, int& value) {
    std::uint32_t v = bit_buf_;
    while (bit_count_ < need) {
      if (pos_ >= in_.size()) return false;
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[pos_++])) << bit_count_;
      bit_count_ += 8;
    }
    bit_buf_ = v >> need;
    bit_count_ -= need;
    value = static_cast<int>(v & ((1u << need) - 1));
    return true;
  }

  // Walks one bit at a time, keeping the first code of the current length and its index in symbol.
  // With lengths {2, 1, 2}, the bits 1, 0 miss at length 1, then code 2 equals first, 2, and index
  // 1 gives symbol 0. A pattern without a code fails after 15 bits.
  bool decode(const huffman& h, int& symbol) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      int bit = 0;
      if (!bits(1, bit)) return false;
      code |= bit;
      const int count = h.count[len];
      if (code - count < first) {
        symbol = h.symbol[index + (code - first)];
        return true;
      }
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    return false;
  }

  bool put(std::string& out, char c) {
    if (out.size() >= max_) return false;
    out.push_back(c);
    return true;
  }

  bool stored(std::string& out) {
    // A stored block starts on a byte boundary. The buffer holds less than one byte here, so
    // dropping it loses only padding and pos_ is already at the length field.
    bit_buf_ = 0;
    bit_count_ = 0;
    if (pos_ + 4 > in_.size()) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in_[i]); };
    const unsigned len = byte(pos_) | (byte(pos_ + 1) << 8);
    const unsigned nlen = byte(pos_ + 2) | (byte(pos_ + 3) << 8);
    pos_ += 4;
    // The second field must be the complement of the first; the mask drops the upper bits that ~
    // sets in a wider unsigned.
    if (len != (~nlen & 0xffffu) || pos_ + len > in_.size()) return false;
    for (unsigned i = 0; i < len; ++i)
      if (!put(out, in_[pos_++])) return false;
    return true;
  }

  bool codes(std::string& out, const huffman& lit, const huffman& dist) {
    for (;;) {
      int symbol = 0;
      if (!decode(lit, symbol)) return false;
      if (symbol < 256) {
        if (!put(out, static_cast<char>(symbol))) return false;
      } else if (symbol == 256) {
        return true;
      } else {
        symbol -= 257;
        // The fixed table also has codes for 286 and 287, which stand for no length.
        if (symbol >= 29) return false;
        int extra = 0;
        if (!bits(length_extra[symbol], extra)) return false;
        const int length = length_base[symbol] + extra;
        int d = 0;
        if (!decode(dist, d) || d >= 30) return false;
        if (!bits(distance_extra[d], extra)) return false;
        const std::size_t distance = distance_base[d] + extra;
        // A match may not reach back before the start of the output.
        if (distance > out.size()) return false;
        // Copies byte by byte because a match may overlap its own output: after "ab", distance 2
        // and length 5 append "ababa".
        for (int i = 0; i < length; ++i)
          if (!put(out, out[out.size() - distance])) return false;
      }
    }
  }

  bool fixed(std::string& out) {
    // Built once, on first use, and shared by later blocks. All 288 lengths are needed, since the
    // unused last symbols still take their place in the code.
    static const auto tables = [] {
      std::array<std::uint8_t, 288> lengths{};
      for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      std::pair<huffman, huffman> t;
      build(t.first, lengths.data(), 288);
      std::array<std::uint8_t, 30> d;
      d.fill(5);
      build(t.second, d.data(), 30);
      return t;
    }();
    return codes(out, tables.first, tables.second);
  }

  bool dynamic(std::string& out) {
    int nlen = 0, ndist = 0, ncode = 0;
    if (!bits(5, nlen) || !bits(5, ndist) || !bits(4, ncode)) return false;
    nlen += 257;
    ndist += 1;
    ncode += 4;
    if (nlen > 286 || ndist > 30) return false;
    static constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
    // Room for the largest accepted total, 286 + 30. Code lengths the block leaves out stay 0,
    // meaning unused.
    std::array<std::uint8_t, 320> lengths{};
    for (int i = 0; i < ncode; ++i) {
      int v = 0;
      if (!bits(3, v)) return false;
      lengths[order[i]] = static_cast<std::uint8_t>(v);
    }
    huffman lencode;
    if (!build(lencode, lengths.data(), 19)) return false;
    // The same array now receives the real lengths, so the 19 used to build lencode must go first.
    lengths.fill(0);
    int index = 0;
    // Literal and distance lengths form one sequence, so a repeat may cross from one table into
    // the other.
    while (index < nlen + ndist) {
      int symbol = 0;
      if (!decode(lencode, symbol)) return false;
      if (symbol < 16) {
        lengths[index++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      int len = 0, repeat = 0;
      if (symbol == 16) {
        if (index == 0) return false;
        len = lengths[index - 1];
        if (!bits(2, repeat)) return false;
        repeat += 3;
      } else if (symbol == 17) {
        if (!bits(3, repeat)) return false;
        repeat += 3;
      } else {
        if (!bits(7, repeat)) return false;
        repeat += 11;
      }
      if (index + repeat > nlen + ndist) return false;
      while (repeat--) lengths[index++] = static_cast<std::uint8_t>(len);
    }
    if (lengths[256] == 0) return false;  // a block must be able to end
    huffman lit, dist;
    if (!build(lit, lengths.data(), nlen) || !build(dist, lengths.data() + nlen, ndist))
      return false;
    return codes(out, lit, dist);
  }

  std::string_view in_;
  std::size_t max_;
  std::size_t pos_ = 0;
  std::uint32_t bit_buf_ = 0;
  int bit_count_ = 0;
};

}  // namespace

// Both sums start from the fixed seeds, so empty data gives 1; a lone 'a' (97) gives 0x00620062.
std::uint32_t adler32(std::string_view data) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string zlib_compress(std::string_view data) {
  std::string out;
  out.push_back(static_cast<char>(0x78));
  out.push_back(static_cast<char>(0x9C));
  bit_writer w(out);
  w.bits(1, 1);  // the only block
  w.bits(1, 2);  // fixed codes: the texts are short, a code table of their own would not pay
  constexpr int window = 32768, max_chain = 64, min_match = 3, max_match = 258;
  constexpr int hash_size = 1 << 13;
  // head holds the newest position for each hash and prev links every position to the one before
  // it in its chain; -1 ends a chain.
  std::vector<int> head(hash_size, -1);
  std::vector<int> prev(data.size(), -1);
  // Reads three bytes, so callers check that i + 3 fits. Different triples can share a slot, which
  // is why candidates are compared byte by byte.
  const auto hash = [&](std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(data[k])); };
    return ((b(i) << 10) ^ (b(i + 1) << 5) ^ b(i + 2)) & (hash_size - 1);
  };
  const auto insert = [&](std::size_t i) {
    if (i + min_match > data.size()) return;
    const unsigned h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  std::size_t i = 0;
  while (i < data.size()) {
    int best_len = 0, best_dist = 0;
    if (i + min_match <= data.size()) {
      int candidate = head[hash(i)];
      for (int chain = 0; candidate >= 0 && chain < max_chain; ++chain) {
        const std::size_t c = static_cast<std::size_t>(candidate);
        // Chains run from newest to oldest, so once one candidate is too far back the rest are
        // too.
        if (i - c > window) break;
        int len = 0;
        const int limit = static_cast<int>(std::min<std::size_t>(max_match, data.size() - i));
        while (len < limit && data[c + len] == data[i + len]) ++len;
        // Strictly longer, so among equal lengths the nearest wins, with the smaller distance.
        if (len > best_len) {
          best_len = len;
          best_dist = static_cast<int>(i - c);
          if (len == limit) break;
        }
        candidate = prev[c];
      }
    }
    if (best_len >= min_match) {
      fixed_match(w, best_len, best_dist);
      // Positions inside the match are entered as well, so later matches can start there.
      for (int k = 0; k < best_len; ++k) insert(i + k);
      i += best_len;
    } else {
      fixed_literal(w, static_cast<unsigned char>(data[i]));
      insert(i);
      ++i;
    }
  }
  fixed_literal(w, 256);
  w.finish();
  const std::uint32_t check = adler32(data);
  // The checksum goes out highest byte first, the order zlib_decompress reads it in.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(check >> shift));
  return out;
}

std::optional<std::string> zlib_decompress(std::string_view stream, std::size_t max_size) {
  // Two header bytes and four checksum bytes are the least that the offsets below need.
  if (stream.size() < 6) return std::nullopt;
  const unsigned cmf = static_cast<unsigned char>(stream[0]);
  const unsigned flg = static_cast<unsigned char>(stream[1]);
  if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20))
    return std::nullopt;  // not deflate, a window too large, a bad header, or a preset dictionary
  inflater in(stream.substr(2, stream.size() - 6), max_size);
  std::string out;
  if (!in.run(out)) return std::nullopt;
  if (in.consumed() != stream.size() - 6) return std::nullopt;  // bytes after the last block
  std::uint32_t check = 0;
  for (std::size_t k = stream.size() - 4; k < stream.size(); ++k)
    check = (check << 8) | static_cast<unsigned char>(stream[k]);
  if (check != adler32(out)) return std::nullopt;
  return out;
}

}  // namespace platform
