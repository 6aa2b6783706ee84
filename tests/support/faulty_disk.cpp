// A SQLite file-system layer that forwards to the system's and fails as a read-only or full disk
// would: new files cannot be made, writes are refused.
#include "support/faulty_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <string>

namespace testing_support {

namespace {

// Registers a second SQLite file-system layer over the system's, passing calls through and turning
// some of them into disk errors according to one process-wide fault value. SQLite calls the v_
// functions for the layer and, once v_open has set up a file, the f_ functions for that file,
// which reach the system's file object through inner(). The fault is read at each call and not
// kept per file, so a change also reaches files that are already open. faulty_disk_vfs() has to
// run first, because it finds the real layer that the v_ functions forward to.
std::atomic<disk_fault> fault{disk_fault::none};
sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;

// Our file: a header, then the system's file object.
struct faulty_file {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts to
  // faulty_file rely on both having the same address.
  sqlite3_file base;
  std::string* name;  // for the write-ahead log index, which the system layer makes by itself
};
sqlite3_file* inner(sqlite3_file* f) {
  // Adding 1 steps over one whole faulty_file, which lands on the room that szOsFile reserves
  // behind the header.
  return reinterpret_cast<sqlite3_file*>(reinterpret_cast<faulty_file*>(f) + 1);
}

// read_only_folder is left out because files that exist there stay writable. The fault is loaded
// once so that both comparisons see the same value.
bool refuses_writes() {
  const disk_fault now = fault.load();
  return now == disk_fault::read_only_mount || now == disk_fault::full;
}
int write_error() {
  return fault.load() == disk_fault::full ? SQLITE_FULL : SQLITE_READONLY;
}

// Asks the real layer directly, so the answer does not depend on the fault; a failed check counts
// as absent.
bool exists(const char* path) {
  int found = 0;
  return real->xAccess(real, path, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK && found;
}

int f_close(sqlite3_file* f) {
  const int rc = inner(f)->pMethods ? inner(f)->pMethods->xClose(inner(f)) : SQLITE_OK;
  // The name is owned by the header and goes with the file; it is null for files other than a main
  // database, where delete does nothing.
  delete reinterpret_cast<faulty_file*>(f)->name;
  return rc;
}
int f_read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return inner(f)->pMethods->xRead(inner(f), b, n, o);
}
int f_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (refuses_writes()) return write_error();
  return inner(f)->pMethods->xWrite(inner(f), b, n, o);
}
int f_truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (refuses_writes()) return write_error();
  return inner(f)->pMethods->xTruncate(inner(f), size);
}
int f_sync(sqlite3_file* f, int flags) {
  return inner(f)->pMethods->xSync(inner(f), flags);
}
int f_size(sqlite3_file* f, sqlite3_int64* size) {
  return inner(f)->pMethods->xFileSize(inner(f), size);
}
int f_lock(sqlite3_file* f, int l) {
  return inner(f)->pMethods->xLock(inner(f), l);
}
int f_unlock(sqlite3_file* f, int l) {
  return inner(f)->pMethods->xUnlock(inner(f), l);
}
int f_check(sqlite3_file* f, int* out) {
  return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int f_control(sqlite3_file* f, int op, void* arg) {
  return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int f_sector(sqlite3_file* f) {
  return inner(f)->pMethods->xSectorSize(inner(f));
}
int f_caps(sqlite3_file* f) {
  return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
int f_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  const disk_fault now = fault.load();
  const std::string* name = reinterpret_cast<faulty_file*>(f)->name;
  // The system layer creates the index inside its own xShmMap, without a call to v_open, so the
  // refusal of new files is repeated here. For "a/store.db" it looks for "a/store.db-shm": if that
  // exists it is mapped as usual, otherwise the open fails.
  if (now != disk_fault::none && now != disk_fault::full && name &&
      !exists((*name + "-shm").c_str())) {
    return SQLITE_CANTOPEN;
  }
  return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int f_shm_lock(sqlite3_file* f, int o, int n, int flags) {
  return inner(f)->pMethods->xShmLock(inner(f), o, n, flags);
}
void f_shm_barrier(sqlite3_file* f) {
  inner(f)->pMethods->xShmBarrier(inner(f));
}
int f_shm_unmap(sqlite3_file* f, int del) {
  return inner(f)->pMethods->xShmUnmap(inner(f), del);
}
int f_fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return inner(f)->pMethods->xFetch(inner(f), o, n, p);
}
int f_unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return inner(f)->pMethods->xUnfetch(inner(f), o, p);
}

// The entries are positional and must keep the order of sqlite3_io_methods. The leading 3 is the
// table version, which tells SQLite that the shared-memory and fetch entries are present.
const sqlite3_io_methods methods = {
    3,          f_close,       f_read,      f_write,   f_truncate, f_sync, f_size,
    f_lock,     f_unlock,      f_check,     f_control, f_sector,   f_caps, f_shm_map,
    f_shm_lock, f_shm_barrier, f_shm_unmap, f_fetch,   f_unfetch,
};

int v_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* ff = reinterpret_cast<faulty_file*>(f);
  // Cleared before any early return: SQLite calls xClose after a failed open if pMethods is set,
  // and f_close would then work on a file that was never opened.
  ff->base.pMethods = nullptr;
  ff->name = nullptr;
  const disk_fault now = fault.load();
  // SQLite passes a null name for a temporary file, and such files are let through under every
  // fault.
  if (name && now != disk_fault::none && now != disk_fault::full && !exists(name)) {
    return SQLITE_CANTOPEN;
  }
  // CREATE is only valid together with READWRITE, so both are removed. READWRITE | CREATE |
  // MAIN_DB becomes READONLY | MAIN_DB, and the real open reports the read-only result through
  // out_flags.
  if (name && now == disk_fault::read_only_mount && (flags & SQLITE_OPEN_READWRITE)) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = real->xOpen(real, name, inner(f), flags, out_flags);
  if (rc != SQLITE_OK) return rc;
  if (name && (flags & SQLITE_OPEN_MAIN_DB)) ff->name = new std::string(name);
  ff->base.pMethods = &methods;
  return SQLITE_OK;
}
int v_delete(sqlite3_vfs*, const char* name, int sync) {
  if (fault.load() == disk_fault::read_only_mount) return SQLITE_IOERR_DELETE;
  return real->xDelete(real, name, sync);
}
int v_access(sqlite3_vfs*, const char* name, int what, int* out) {
  return real->xAccess(real, name, what, out);
}
int v_full(sqlite3_vfs*, const char* name, int n, char* out) {
  return real->xFullPathname(real, name, n, out);
}
int v_random(sqlite3_vfs*, int n, char* out) {
  return real->xRandomness(real, n, out);
}
int v_sleep(sqlite3_vfs*, int us) {
  return real->xSleep(real, us);
}
int v_time(sqlite3_vfs*, double* out) {
  return real->xCurrentTime(real, out);
}
int v_error(sqlite3_vfs*, int n, char* out) {
  return real->xGetLastError ? real->xGetLastError(real, n, out) : 0;
}
int v_time64(sqlite3_vfs*, sqlite3_int64* out) {
  return real->xCurrentTimeInt64(real, out);
}

}  // namespace

const char* faulty_disk_vfs() {
  // A function-local static runs its initialiser once, even with several threads, so later calls
  // only return the first result.
  static const bool registered = [] {
    real = sqlite3_vfs_find(nullptr);
    std::memset(&layer, 0, sizeof layer);
    // Version 2 is the first with xCurrentTimeInt64; the system-call members of version 3 stay
    // null from the memset.
    layer.iVersion = 2;
    // SQLite allocates this many bytes for each file, so it must cover the header and the system's
    // object; with less, inner() would point past the end.
    layer.szOsFile = static_cast<int>(sizeof(faulty_file)) + real->szOsFile;
    layer.mxPathname = real->mxPathname;
    layer.zName = "og-faulty-disk";
    layer.xOpen = v_open;
    layer.xDelete = v_delete;
    layer.xAccess = v_access;
    layer.xFullPathname = v_full;
    layer.xRandomness = v_random;
    layer.xSleep = v_sleep;
    layer.xCurrentTime = v_time;
    layer.xGetLastError = v_error;
    layer.xCurrentTimeInt64 = v_time64;
    // The 0 keeps the system's layer as the default, so only connections that ask for this one by
    // name see the faults.
    return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
  }();
  return registered ? layer.zName : "";
}

void set_disk_fault(disk_fault f) {
  fault.store(f);
}

}  // namespace testing_support
