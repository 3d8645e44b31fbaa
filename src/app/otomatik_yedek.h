#pragma once
// The daily copy of the database while the program runs: taken at start when the day has none,
// and looked for again every half hour, so a program left running past midnight makes the next
// day's copy too.

namespace vz {

class App;

void otomatik_yedeklemeyi_baslat(App& app);

}  // namespace vz
