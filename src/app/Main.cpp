// The windloft executable: everything it does is wl::app::Run.
#include "app/Run.h"

int main(int argc, char** argv) { return wl::app::Run(argc, argv); }
