// Must not build: the floor of the template reaching up into the UI module. The test
// "layers.AWrongWayIncludeFailsToBuild" builds this file into a library that links only
// nalo_core and expects the build to fail.
#include "ui/UIModule.h"
