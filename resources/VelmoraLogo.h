#pragma once
// The publisher's logo of the copyright box, an 81 x 81 JPEG drawn at build
// time by resources/logo/DrawVelmoraLogo.cpp.
#include <cstddef>

extern const unsigned char VelmoraLogoJpeg[];
extern const size_t VelmoraLogoJpegSize;
