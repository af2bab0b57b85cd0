#pragma once
// The read-only asset folder that the build copies next to the binary. Every file the
// game reads lives under it; paths handed out here never leave it.
#include <optional>
#include <string>

namespace tz::quarn::platform {

// Absolute path of the asset folder: the "assets" folder beside the running binary, or
// the folder set with setAssetFolder (tests, hosts with another layout).
const std::string& assetFolder();
// An empty path goes back to the folder beside the binary.
void setAssetFolder(std::string path);

// The absolute path of `relative` inside the asset folder, or nothing (with the reason in
// `error`, when given) when the relative path is absolute, climbs out of the folder (".."),
// or names a file whose real path, links followed, lies outside the folder. For an existing
// file the path handed out is that real path, so reading it follows no link.
std::optional<std::string> assetPath(const std::string& relative, std::string* error = nullptr);

}  // namespace tz::quarn::platform
