#include "persistence/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/Device.h"

namespace hg {

namespace {
WriteFailPoint g_failPoint = WriteFailPoint::None;

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

std::string Errno() { return std::strerror(errno); }
}  // namespace

void SetWriteFailPointForTests(WriteFailPoint point) { g_failPoint = point; }

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  if (g_failPoint == WriteFailPoint::BeforeTemporary) return Fail(error, "simulated failure before writing");
  std::filesystem::path temp = file;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp.string() + ": " + Errno());
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = Errno();
      ::close(fd);
      ::unlink(temp.c_str());
      return Fail(error, "cannot write " + temp.string() + ": " + why);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string why = Errno();
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, "cannot flush " + temp.string() + ": " + why);
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot close " + temp.string() + ": " + Errno());
  }
  if (g_failPoint == WriteFailPoint::AfterTemporaryWrite) return Fail(error, "simulated failure before the rename");
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = Errno();
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace " + file.string() + ": " + why);
  }
  // The folder is not flushed: after a power cut the rename may be lost, which leaves the old
  // file whole, and that is all the game needs.
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
  // Only a plain file is read: the size a folder reports is no byte count (a folder where a
  // file belongs once made this ask for exabytes).
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (error) *error = file.string() + " is not a plain file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  // Read to the end instead of trusting the reported size.
  std::string bytes;
  if (const auto size = std::filesystem::file_size(file, ec); !ec) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  const std::string stamp = Device::Instance().Now().Format("yyyyMMdd-HHmmss");
  std::filesystem::path target = file;
  target += ".unreadable-" + stamp;
  std::error_code ec;
  for (int i = 2; std::filesystem::exists(target, ec) && i < 1000; ++i) {
    target = file;
    target += ".unreadable-" + stamp + "-" + std::to_string(i);
  }
  std::filesystem::rename(file, target, ec);
  if (ec) return std::nullopt;
  return target;
}

}  // namespace hg
