#pragma once
// How qev looks: everything about the window and its controls as data.
#include <windows.h>

namespace zindle {

struct QevForm {
    const wchar_t* caption;
    DWORD style;
    COLORREF background;
    int clientWidth, clientHeight;  // twips
    struct {
        const wchar_t* resource;       // RCDATA resource holding the JPEG
        int left, top, width, height;  // twips at 96 DPI the picture's own size; scaled with the window
    } image1;
    UINT timer1Interval;  // milliseconds
};

constexpr QevForm kQevForm = {
    L"={QEV}=",
    WS_OVERLAPPEDWINDOW,  // sizable, with minimise, maximise and close
    RGB(0, 0, 0),        11535, 2145, {L"QEV_IMAGE1", 120, 120, 11265, 1905}, 2500,
};

}  // namespace zindle
