#pragma once

#include <string>

namespace vz {

// A clock time "HH:MM" with the Turkish case ending it takes as it is read aloud: the minutes'
// number, or the hour's on the hour ("09:30" is "dokuz otuz", "12:00" is "on iki").
// Dative: "09:30'a", "12:00'ye", "11:25'e" (… kadar).
std::string saate(const std::string& saat);
// Locative: "10:32'de", "09:30'da", "10:43'te", "09:40'ta" (… denetlendi).
std::string saatte(const std::string& saat);

}  // namespace vz
