#pragma once
// Files the program hands to its user (the --report summary, the
// --screenshot picture): either written whole or reported as not written,
// never a silent empty or cut file.
//
//   std::string error;
//   if (!wl::WriteOutputFile("shot.png", png, &error)) ... // error: "cannot write shot.png: No space left on device"
//
// A new path or an existing regular file gets a temporary file beside it
// (".<name>.tmp-<pid>-<random>"), written, fsynced and renamed over it, so a
// full disk leaves the old file, or none, never a torn one; an existing file
// keeps its permissions, and a symbolic link keeps pointing at the file it
// named. "-" is standard output; it and any existing file that is not
// regular (a device such as /dev/full, a pipe) are written in place, every
// write, the flush and the close checked; nothing is ever renamed over them.
#include <string>
#include <string_view>

namespace wl {

/// Writes all of `data` to `path` as above. False with `error` set to
/// "cannot write <path>: <why>" when any of it did not get there.
bool WriteOutputFile(const std::string& path, std::string_view data, std::string* error);

}  // namespace wl
