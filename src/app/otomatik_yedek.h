#pragma once
// The daily copy of the database while the program runs: taken at start when the day has none,
// and looked for again every half hour, so a program left running past midnight makes the next
// day's copy too.

namespace vz {

class App;

void otomatik_yedeklemeyi_baslat(App& app);

// Writes the ceremony registry of a restore that ended before its file was written (the store
// committed it), telling the user when that fails.
void yarim_geri_yuklemeyi_tamamla(App& app);

}  // namespace vz
