// The saved progress as a JSON file a player can carry to another computer:
//   {"format": "tightline-save", "version": 1,
//    "keys": [{"key": "Coins", "type": "int", "value": 250}, ...]}
// An import checks the whole file before it writes anything, so a damaged file
// changes nothing. Keys the file does not name keep their values.
#pragma once

#include <filesystem>
#include <string>

namespace tl {

class PrefsStore;

bool ExportSave(const PrefsStore& store, const std::filesystem::path& file, std::string& error);
bool ImportSave(PrefsStore& store, const std::filesystem::path& file, std::string& error);

}  // namespace tl
