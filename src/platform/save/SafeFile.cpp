/*
 * Replaces files whole through a temporary sibling and reads them back under a size limit. Write
 * fills the sibling, sets its mode, flushes and closes it, and only then renames it over the
 * target; a failed write, flush, close or rename removes the sibling and throws SaveStoreError.
 * The folder flush and the sweep of stale siblings follow the rename. Copy is Read followed by
 * Write, so the whole content passes through memory.
 */
#include "platform/save/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/save/SaveStoreError.h"

namespace app {
namespace fs = std::filesystem;
namespace {

std::string Why(const fs::path& path, const char* what) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Folder entries are only durable once the folder itself is flushed.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place by now, so a folder that cannot be opened is not reported
    // as an error.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A write cut short by a crash leaves its temporary file; the next good write clears them away.
void RemoveLeftovers(const fs::path& path, const std::string& keep) {
    const std::string prefix = "." + path.filename().string() + ".";
    std::error_code ec;
    for (const auto& e :
         fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        // mkstemp turns XXXXXX into six characters: for a.txt the prefix .a.txt. has 7, so only
        // names of 13 match.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            e.path().string() != keep)
            fs::remove(e.path(), ec);
    }
}

}  // namespace

void SafeFile::Write(const fs::path& path, std::string_view bytes, unsigned mode) {
    std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw SaveStoreError(Why(path, "cannot write"));
    auto fail = [&](const char* what) {
        // Built first because close and unlink may change errno.
        const std::string message = Why(path, what);
        ::close(fd);
        ::unlink(temp.c_str());
        throw SaveStoreError(message);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0) fail("cannot write");
        done += static_cast<size_t>(n);
    }
    ::fchmod(fd, static_cast<mode_t>(mode));
    if (::fsync(fd) != 0) fail("cannot flush");
    // The fail helper would close the descriptor a second time, so this path cleans up by itself.
    if (::close(fd) != 0) {
        const std::string message = Why(path, "cannot close");
        ::unlink(temp.c_str());
        throw SaveStoreError(message);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string message = Why(path, "cannot replace");
        ::unlink(temp.c_str());
        throw SaveStoreError(message);
    }
    SyncFolder(path.parent_path());
    RemoveLeftovers(path, temp);
}

void SafeFile::Copy(const fs::path& from, const fs::path& to) {
    // The largest size_t, so no length is refused.
    Write(to, Read(from, static_cast<size_t>(-1)));
}

std::string SafeFile::Read(const fs::path& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SaveStoreError(Why(path, "cannot read"));
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw SaveStoreError("cannot read " + path.string() + ": " + ec.message());
    if (size > maxBytes)
        throw SaveStoreError(path.string() + " is too large (" + std::to_string(size) + " bytes)");
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken comes up short here.
    if (static_cast<size_t>(in.gcount()) != bytes.size())
        throw SaveStoreError("cannot read " + path.string() + ": it changed while being read");
    return bytes;
}

}  // namespace app
