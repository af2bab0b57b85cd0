#pragma once
// The asset folder packed into one file, for a host without folders of its own (the
// browser): the build writes it (tools/web/pack_assets.mjs) and the host mounts it in place
// of the folder, so that the page's runtime needs no file system. Layout, little-endian:
// "MSAP", the number of files (u32), then for each file the length of its name (u32), its
// name (relative, '/' between folders) and its size in bytes (u32), then the files' bytes
// one after another in the same order.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace tz::quarn::platform {

class AssetPack {
public:
    // The pack held in `bytes`, or nothing with the reason when it is cut short, longer
    // than its files or names a file twice.
    static std::optional<AssetPack> parse(const std::string& bytes, std::string& error);

    // A file's bytes by its relative name ("fonts/ui.ttf"); nullptr when the pack has none.
    const std::string* file(const std::string& name) const;
    std::size_t fileCount() const { return files_.size(); }

private:
    std::map<std::string, std::string> files_;
};

// From now on the asset folder is `folder` and its files are the pack's: assetPath and
// readWholeFile answer every path under the folder from the pack, never from the disk.
void mountAssetPack(const std::string& folder, AssetPack pack);
bool assetPackMounted();
// Back to the folder beside the binary, read from the disk.
void unmountAssetPack();
// For a path under the mounted pack's folder, the pack's answer: the file's bytes, or
// nullptr when the pack has no such file. Nothing for any other path, or with no pack
// mounted (the disk answers those).
std::optional<const std::string*> packedFile(const std::string& path);

}  // namespace tz::quarn::platform
