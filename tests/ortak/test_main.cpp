#include <gtest/gtest.h>

#include "ortak/yardimci.h"

// Every test binary starts with its environment pointed into the temporary root.
int main(int argc, char** argv) {
    vz::test::ortami_hazirla();
    testing::InitGoogleTest(&argc, argv);
    const int sonuc = RUN_ALL_TESTS();
    vz::test::kok_sil();
    return sonuc;
}
