#pragma once
// The widget kit: one look for the main window and every page. Pages build from these pieces
// only; the colours come from the palette and stay the same in the light and dark appearance.

#include "kit/butonlar.h"
#include "kit/duzen.h"
#include "kit/etiketler.h"
#include "kit/seciciler.h"
#include "kit/tema.h"
