#pragma once
// --saat-denetle: one clock check from the command line, answered before anything else starts.

#include <QStringList>

namespace vz {

// Asks `sunucular` (or, when empty, the servers of the store's setting) and writes one line
// "saat_farki_sn=… gidis_donus_ms=… sunucu=… durum=…" to standard output; the reason of a failed
// check goes to standard error. 0 when a server answered, 3 when none did.
int saati_denetle_ve_yaz(int argc, char** argv, const QStringList& sunucular);

}  // namespace vz
