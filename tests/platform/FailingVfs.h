/*
 * Wraps SQLite's default VFS so that tests can switch disk faults on and off while a database is
 * open. install() registers a copy of the default under its own name, and open() puts a thin
 * wrapper before each real file whose methods pass the calls on. The two atomics are shared by
 * every connection on this VFS and are read at the moment of the call, so a change to writeFailure
 * also reaches files already open. install() must run before a database is opened by kName, and
 * heal() ends the faults.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testing_support {

// An SQLite VFS over the default one that fails on demand the way a hostile machine does: every
// write, sync and truncate answers writeFailure (SQLITE_FULL for a full disk, SQLITE_READONLY or
// SQLITE_IOERR_WRITE for a folder gone read-only) while it is not SQLITE_OK, and opening any
// file but the database itself answers openFailure. Registered under kName.
class FailingVfs {
public:
    static constexpr const char* kName = "pyramid-failing";
    static inline std::atomic<int> writeFailure{SQLITE_OK};
    static inline std::atomic<int> openFailure{SQLITE_OK};

    static void install() {
        static bool done = false;
        if (done) return;
        done = true;
        base() = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs;
        // The copy leaves the entries not replaced below, such as deleting a file or resolving a
        // path, with the default VFS.
        vfs = *base();
        vfs.zName = kName;
        // SQLite allocates this many bytes per file: first the wrapper, then room for the default
        // VFS's own file.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + base()->szOsFile;
        vfs.xOpen = &open;
        sqlite3_vfs_register(&vfs, 0);
    }
    static void heal() {
        writeFailure = SQLITE_OK;
        openFailure = SQLITE_OK;
    }

private:
    struct File {
        // Must stay first, because SQLite hands back a pointer to this member and it is cast to
        // File.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_vfs*& base() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int failing() { return writeFailure.load(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until
        // the real file is open.
        file->base.pMethods = nullptr;
        if (openFailure != SQLITE_OK && !(flags & SQLITE_OPEN_MAIN_DB)) return openFailure;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = base()->xOpen(base(), name, file->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        static sqlite3_io_methods methods = makeMethods(file->real->pMethods);
        file->base.pMethods = &methods;
        return SQLITE_OK;
    }

    static sqlite3_io_methods makeMethods(const sqlite3_io_methods* r) {
        static const sqlite3_io_methods* realMethods = r;
        sqlite3_io_methods m{};
        // Version 3 tells SQLite that the shared memory calls WAL uses and the xFetch pair are
        // present.
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return realMethods->xRead(real(f), p, n, o);
        };
        // A failing write returns before the real file is touched, so the content on disk stays as
        // it was.
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            return failing() != SQLITE_OK ? failing() : realMethods->xWrite(real(f), p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return failing() != SQLITE_OK ? failing() : realMethods->xTruncate(real(f), s);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return failing() != SQLITE_OK ? failing() : realMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return realMethods->xFileSize(real(f), s); };
        m.xLock = [](sqlite3_file* f, int l) { return realMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return realMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* o) {
            return realMethods->xCheckReservedLock(real(f), o);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return realMethods->xFileControl(real(f), op, a);
        };
        m.xSectorSize = [](sqlite3_file* f) { return realMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return realMethods->xDeviceCharacteristics(real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
            return realMethods->xShmMap(real(f), i, s, e, p);
        };
        m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return realMethods->xShmLock(real(f), o, n, fl);
        };
        m.xShmBarrier = [](sqlite3_file* f) { realMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int d) { return realMethods->xShmUnmap(real(f), d); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return realMethods->xFetch(real(f), o, n, p);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return realMethods->xUnfetch(real(f), o, p);
        };
        return m;
    }
};

}  // namespace testing_support
