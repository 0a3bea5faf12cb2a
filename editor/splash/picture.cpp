/*
 * Turns the bytes of an embedded picture into a 24-bit GDI DIB section and rescales such pictures.
 * DecodePicture runs the bytes through WIC from a memory stream to the first frame converted to
 * 24-bit BGR. It then copies the rows straight into a blank top-down DIB of the same size.
 * ScalePicture draws one picture into a new blank DIB with halftone stretching. Every failure
 * becomes a PictureFailure whose text is ready to show.
 */
#include "editor/splash/picture.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstdio>

#include "platform/com_handles.h"

namespace zindle {
namespace {

using platform::ComRef;

// The message names the step and shows the HRESULT as eight hex digits.
void Check(HRESULT result, const char* step) {
    if (FAILED(result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
        throw PictureFailure(std::string("Could not decode the picture: ") + step + " failed (" + code + ")");
    }
}

// An empty 24-bit top-down DIB section; its pixels through `bits`.
Picture BlankPicture(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, like the decoder's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    Picture picture;
    // With DIB_RGB_COLORS and no section handle, the system allocates the pixel memory, which
    // belongs to the bitmap and goes away with it.
    picture.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
    if (!picture.bitmap) throw PictureFailure("Could not make the picture: no memory for its bitmap");
    picture.width = width;
    picture.height = height;
    return picture;
}

}  // namespace

ResourceBytes FindResourceBytes(HINSTANCE module, const wchar_t* name) {
    HRSRC found = FindResourceW(module, name, RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) throw PictureFailure("The picture resource is missing from the program");
    return {data, SizeofResource(module, found)};
}

Picture DecodePicture(const void* data, std::size_t size) {
    // COM is entered before any WIC object exists; declared first, the scope is destroyed last,
    // after every ComRef below.
    const platform::ComScope com = platform::EnterCom(COINIT_APARTMENTTHREADED);
    ComRef<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(factory.put())),
          "creating the imaging factory");
    ComRef<IWICStream> stream;
    Check(factory.get()->CreateStream(stream.put()), "creating a stream");
    // The stream reads the caller's bytes in place, so `data` must stay valid until CopyPixels
    // finishes; the const_cast only fits the non-const parameter.
    Check(stream.get()->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size)),
          "reading the bytes");
    ComRef<IWICBitmapDecoder> decoder;
    Check(factory.get()->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put()),
          "finding a decoder");
    ComRef<IWICBitmapFrameDecode> frame;
    Check(decoder.get()->GetFrame(0, frame.put()), "reading the first frame");
    // 24-bit BGR: no alpha channel for the drawing code to misread.
    ComRef<IWICBitmapSource> converted;
    Check(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame.get(), converted.put()), "converting the pixels");

    UINT width = 0, height = 0;
    Check(converted.get()->GetSize(&width, &height), "reading the size");
    // The cap keeps stride * height within UINT: 32768 * 3 = 98304 bytes per row, times 32768 rows
    // is about 3.2 billion, below 2^32.
    if (width == 0 || height == 0 || width > 32768 || height > 32768)
        throw PictureFailure("Could not decode the picture: unusable size");

    void* bits = nullptr;
    Picture picture = BlankPicture(static_cast<int>(width), static_cast<int>(height), &bits);
    const UINT stride = (width * 3 + 3) & ~3u;  // DIB rows are padded to four bytes
    Check(converted.get()->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)),
          "copying the pixels");
    return picture;
}

Picture ScalePicture(const Picture& source, int width, int height) {
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768)
        throw PictureFailure("Could not scale the picture: unusable size");
    void* bits = nullptr;
    Picture scaled = BlankPicture(width, height, &bits);
    platform::UniqueMemoryDc from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
    if (!from || !to) throw PictureFailure("Could not scale the picture: no drawing context");
    auto in = platform::SelectInto(from.get(), source.bitmap.get());
    auto out = platform::SelectInto(to.get(), scaled.bitmap.get());
    // HALFTONE averages source pixels when shrinking, and setting that mode calls for the brush
    // origin to be reset, as the next line does.
    SetStretchBltMode(to.get(), HALFTONE);
    SetBrushOrgEx(to.get(), 0, 0, nullptr);
    if (!StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, source.width, source.height, SRCCOPY))
        throw PictureFailure("Could not scale the picture");
    return scaled;
}

}  // namespace zindle
