// The saved progress as a JSON file a player can carry to another computer:
//   {"format": "tightline-save", "version": 1,
//    "keys": [{"key": "Coins", "type": "int", "value": 250}, ...]}
// A float that is no finite number is written as the string "nan", "inf" or
// "-inf". An import checks the whole file before it writes anything, then makes
// the file's keys the whole save in one transaction, so a damaged file changes
// nothing and keys the file does not name are gone after it. An export reaches
// its file whole or not at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tl {

class PrefsStore;

/// Far above anything the game writes; past them a file is not a save.
constexpr std::size_t kMaxSaveBytes = 4u << 20;
constexpr std::size_t kMaxSaveKeys = 4096;

bool ExportSave(const PrefsStore& store, const std::filesystem::path& file, std::string& error);
bool ImportSave(PrefsStore& store, const std::filesystem::path& file, std::string& error);

}  // namespace tl
