/*
 * Fills a FileIdentity from stat or fstat. An empty path, a negative descriptor or a failed call
 * gives the default, with Exists false and every field zero, so any two missing files compare
 * equal.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace {

FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity id;
  id.Exists = true;
  id.Device = st.st_dev;
  id.Inode = st.st_ino;
  id.Size = static_cast<unsigned long long>(st.st_size);
  // Seconds times 10^9 plus the nanosecond part, e.g. 2 s and 5 ns give 2000000005.
  id.ModifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  id.ChangedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return id;
}

}  // namespace

FileIdentity IdentifyFile(const std::filesystem::path& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return IdentityOf(st);
}

FileIdentity IdentifyOpenFile(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  return IdentityOf(st);
}
