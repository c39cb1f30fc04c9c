// Pieces of the window whose subsystems are not built yet.
#include "mainwindow/form1.h"

namespace orvanta {

void TForm1::LoadPeople() {}

}  // namespace orvanta
