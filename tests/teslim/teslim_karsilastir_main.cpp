// teslim_karsilastir <delivered> <made>: exits 0 when the delivered file is the tool's output.
#include "teslim/teslim_karsilastir.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: teslim_karsilastir <delivered> <made>\n");
        return 2;
    }
    QCoreApplication uygulama(argc, argv);  // finds the image format plugins (.ico)
    const QString fark =
        teslim_farki(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (fark.isEmpty()) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(fark));
    return 1;
}
