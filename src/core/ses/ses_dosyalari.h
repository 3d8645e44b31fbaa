#pragma once
// Where sounds are found: the built-in sounds delivered with the program and the user's own.

#include <filesystem>
#include <string>

namespace vz {

// The built-in sound directory, resource directory / "assets/sounds".
std::filesystem::path paketli_dizin();

// The file to play for a sound name: the user's file when one of that name exists, else the
// built-in one (which need not exist); the empty name is the built-in "elektronik_zil.wav".
std::filesystem::path ses_yolu(const std::string& ad);

// A sound name names a file directly in a sound folder: no separators, no root, not "." or "..".
bool yalin_ad_mi(const std::string& ad);

}  // namespace vz
