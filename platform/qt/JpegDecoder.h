#pragma once
// JPEG pictures that the forms carry, decoded by the system's libjpeg.
#include <QImage>
#include <cstddef>

// The picture in `data`, or a null image when it is not a JPEG libjpeg can
// read to the end of its header and scan lines without a warning of damaged
// data (a file cut short among them).
QImage DecodeJpeg(const unsigned char* data, size_t size);
