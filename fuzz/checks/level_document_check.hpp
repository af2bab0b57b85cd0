#pragma once
// What must hold for any file read as a level document: a refusal says why, and an accepted
// document is saved and loaded again unchanged.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "framework/io/file_system.hpp"
#include "game/app/wrapper_level_data.hpp"

namespace tz::quarn::fuzz {

// The bytes go through a real file, as the game reads its documents. One pair of files per
// process keeps parallel fuzzing jobs apart.
inline std::string checkLevelDocument(std::string_view bytes) {
    using framework::io::FileSystem;
    using game::WrapperLevelData;
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("ms_level_document_" + std::to_string(::getpid()))).string();
    const std::string input = base + ".json";
    const std::string saved = base + "_saved.json";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return {};  // no room to test in; not a fault of the reader
    }
    std::string error;
    auto document = FileSystem::Load<WrapperLevelData>(input, &error);
    const bool emptyText = bytes.empty() || bytes == std::string_view("\xEF\xBB\xBF");
    if (!document) {
        if (error.empty() && !emptyText) return "a refused document carries no reason";
        return {};
    }
    if (!FileSystem::Save(saved, *document, &error)) return "an accepted document cannot be saved: " + error;
    auto again = FileSystem::Load<WrapperLevelData>(saved, &error);
    if (!again) return "a saved document is refused: " + error;
    if (again->LevelData != document->LevelData) return "a saved document reads back different levels";
    return {};
}

}  // namespace tz::quarn::fuzz
