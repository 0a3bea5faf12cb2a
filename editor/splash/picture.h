#pragma once
// Pictures kept in the executable's resources, decoded by the Windows Imaging
// Component (the JPEG decoder that comes with Windows).
#include <windows.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/win32_handles.h"

namespace zindle {

// A picture that could not be found or decoded; what() says why.
class PictureFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Picture {
    int width = 0;
    int height = 0;
    platform::UniqueBitmap bitmap;  // 24-bit top-down DIB section
};

// The bytes of an RCDATA resource of `module`; they live as long as the module.
struct ResourceBytes {
    const void* data = nullptr;
    std::size_t size = 0;
};
ResourceBytes FindResourceBytes(HINSTANCE module, const wchar_t* name);

// Decodes the first frame of an encoded image (JPEG, PNG, BMP...). Throws PictureFailure.
Picture DecodePicture(const void* data, std::size_t size);

// The picture resampled to width x height (smoothed, not pixel-doubled).
// Throws PictureFailure.
Picture ScalePicture(const Picture& source, int width, int height);

}  // namespace zindle
