// The browser build compiles the code of its header libraries once, here: the desktop build links
// Debian's compiled stb and tinygltf instead. tinygltf includes stb's two headers itself.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
