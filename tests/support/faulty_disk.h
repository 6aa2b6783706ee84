// Test helper: a disk that can turn read-only or full under a store, as a SQLite file-system layer
// wrapped around the system's. Works where chmod does not stop the tester (root in a container).
#pragma once

namespace testing_support {

enum class disk_fault {
  none,
  read_only_folder,  // no new file can be made (the write-ahead log, its index); files stay
                     // writable
  read_only_mount,   // no new file, and every existing file opens read-only
  full,              // every write fails with "database or disk is full"
};

// The layer's name, for store_options::vfs. Registered on first use.
const char* faulty_disk_vfs();
// Applies to every file opened through the layer, also files open already.
void set_disk_fault(disk_fault fault);

// Sets a fault for the life of a scope and clears it after.
class disk_fault_scope {
 public:
  explicit disk_fault_scope(disk_fault fault) { set_disk_fault(fault); }
  ~disk_fault_scope() { set_disk_fault(disk_fault::none); }
  disk_fault_scope(const disk_fault_scope&) = delete;
  disk_fault_scope& operator=(const disk_fault_scope&) = delete;
};

}  // namespace testing_support
