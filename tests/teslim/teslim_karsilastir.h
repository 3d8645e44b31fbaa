#pragma once
#include <QString>

// Empty when the delivered file (a PNG, a BMP, an ICO with all its sizes, a 16-bit WAV, or any
// other file byte for byte) is what a tool made, within the tolerance that CPUs and libraries need;
// otherwise what differs.
QString teslim_farki(const QString& teslim, const QString& yeni);
