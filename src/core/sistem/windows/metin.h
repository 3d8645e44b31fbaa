#pragma once
// UTF-8 <-> UTF-16 for the Windows API calls.

#include <string>

namespace vz {

std::wstring genis_metin(const std::string& utf8);
std::string dar_metin(const std::wstring& utf16);

}  // namespace vz
