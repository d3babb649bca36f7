// The floor of the Win32 window program's start-up: the least Win32 window that shows words, of
// the same inner size, with one static text holding one line.
#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(fenetre, message, w, l);
}

} // namespace

int main() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW classe{};
    classe.lpfnWndProc = Procedure;
    classe.hInstance = instance;
    classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    classe.lpszClassName = L"FenetreNue";
    RegisterClassW(&classe);
    RECT cadre{0, 0, 427, 284}; // vbnum's inner size: 6405 × 4260 twips
    AdjustWindowRect(&cadre, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND fenetre = CreateWindowW(
        L"FenetreNue", L"Fenêtre nue", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
        cadre.right - cadre.left, cadre.bottom - cadre.top, nullptr, nullptr, instance, nullptr);
    CreateWindowW(L"STATIC", L"Une ligne de texte", WS_CHILD | WS_VISIBLE, 32, 40, 161, 25, fenetre,
                  nullptr, instance, nullptr);
    ShowWindow(fenetre, SW_SHOW);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
