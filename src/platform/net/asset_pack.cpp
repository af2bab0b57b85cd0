/*
 * Unpacks one byte string into named files and answers path lookups from them. Parsing reads the
 * whole list of names and sizes first, then cuts the contents off in that order, and gives a pack
 * only if every byte is accounted for. Mounting stores the pack in one process-wide slot and
 * points the asset folder at it, so paths built from that folder match the prefix that lookups
 * test.
 */
#include "platform/net/asset_pack.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/net/asset_folder.hpp"

namespace tz::quarn::platform {

namespace {

constexpr char kMagic[] = {'M', 'S', 'A', 'P'};

// Reads the pack's numbers and names in order; any read past the end fails.
class PackReader {
public:
    explicit PackReader(const std::string& bytes) : bytes_(bytes) {}

    bool number(std::uint32_t& out) {
        // at_ moves only after a check like this one, so it stays within the string and the
        // subtraction cannot wrap.
        if (bytes_.size() - at_ < 4) return false;
        out = 0;
        // Lowest byte first in the pack, so the loop starts at the highest: 02 01 00 00 gives
        // 0x0102, which is 258.
        for (int i = 3; i >= 0; --i) out = (out << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
        at_ += 4;
        return true;
    }
    bool text(std::size_t length, std::string& out) {
        if (bytes_.size() - at_ < length) return false;
        out = bytes_.substr(at_, length);
        at_ += length;
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

struct Mounted {
    std::string folder;  // with a '/' at its end
    AssetPack pack;
};

std::optional<Mounted>& mounted() {
    static std::optional<Mounted> pack;
    return pack;
}

}  // namespace

std::optional<AssetPack> AssetPack::parse(const std::string& bytes, std::string& error) {
    PackReader reader(bytes);
    std::string magic;
    std::uint32_t count = 0;
    if (!reader.text(sizeof kMagic, magic) || magic != std::string(kMagic, sizeof kMagic) || !reader.number(count)) {
        error = "not an asset pack";
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    // The count sizes nothing in advance: one larger than the data ends at the first read that
    // fails.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0, size = 0;
        std::string name;
        if (!reader.number(length) || !reader.text(length, name) || !reader.number(size)) {
            error = "the asset pack's list of files is cut short";
            return std::nullopt;
        }
        entries.emplace_back(std::move(name), size);
    }
    AssetPack pack;
    for (auto& [name, size] : entries) {
        std::string content;
        if (!reader.text(size, content)) {
            error = "the asset pack is cut short in " + name;
            return std::nullopt;
        }
        // emplace leaves an existing entry alone and reports false, so a repeated name fails the
        // parse.
        if (!pack.files_.emplace(name, std::move(content)).second) {
            error = "the asset pack holds " + name + " twice";
            return std::nullopt;
        }
    }
    if (reader.left() != 0) {
        error = "the asset pack holds more than its files";
        return std::nullopt;
    }
    return pack;
}

const std::string* AssetPack::file(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

void mountAssetPack(const std::string& folder, AssetPack pack) {
    setAssetFolder(folder);
    // The closing '/' keeps a sibling out: with "/assets/" as prefix, "/assets2/a" does not match.
    mounted() = Mounted{folder.empty() || folder.back() != '/' ? folder + "/" : folder, std::move(pack)};
}

bool assetPackMounted() { return mounted().has_value(); }

void unmountAssetPack() {
    mounted().reset();
    setAssetFolder({});
}

std::optional<const std::string*> packedFile(const std::string& path) {
    const std::optional<Mounted>& pack = mounted();
    if (!pack || path.compare(0, pack->folder.size(), pack->folder) != 0) return std::nullopt;
    // The pointer leads into the mounted pack and is good only until the next mount or unmount.
    return pack->pack.file(path.substr(pack->folder.size()));
}

}  // namespace tz::quarn::platform
