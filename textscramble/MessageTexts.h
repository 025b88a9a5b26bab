// The texts the program keeps scrambled: most of its message boxes' texts, the
// title, the caption pieces and the scramble spec. They are held unreadable in
// the executable, so that its bytes neither show them nor let them be edited in
// place, and are descrambled at each use, never kept plain. A new or changed
// piece is made by the scramble-message tool in tools/ (one plain piece per
// input line), which scrambles under the message key below. The texts each
// layer holds plain live with that layer: the window's in app/WindowTexts.h,
// the command line's at the top of CommandLine.cpp, the drill's in
// drill/DrillTexts.h and loading's in questions/LoaderTexts.h.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kvt23::texts {

// The fixed key every stored text is scrambled with: 26 lowercase letters and digits.
inline constexpr std::string_view MessageKey = "q4v8k2m7x1n5z9w3r6t0p4j8h2";
static_assert(MessageKey.size() == 26 &&
                  MessageKey.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") ==
                      std::string_view::npos,
              "the message key is 26 lowercase letters and digits");

// DescrambleText with the message key.
std::string DescrambleMessage(std::string_view scrambled);

// Descrambles each piece by itself and joins the results in order.
std::string DescrambleJoined(std::span<const std::string_view> pieces);

// The application title, also the caption of every message box.
inline constexpr std::array<std::string_view, 1> TitlePieces = {
    "_Ml}Em(a$P)`9\\&\\#a",
};

// The main window caption: piece 1, piece 2, then the version text.
inline constexpr std::array<std::string_view, 2> CaptionPieces = {
    "_Ml}EmDx%_%o9l{X6[qf!_2h#Z'X,Q",
    "4$8bw`+b!]5",
};

// Direct opening finds no file: piece 1, the file's path, then pieces 2 to 4.
inline constexpr std::array<std::string_view, 4> DirectFileMissingPieces = {
    "h_}k$c|l&X%i9^|_{t",
    "4Z(a~R7g!c5]~wyb,ct~",
    "4:!QuY7myT5Li23T%Y0BZ%8Ysdud}`w`+x!]5o\"]3V&b}R#O8U{`y%",
    "4K!Q2^*hxavh9o|_#t~`,j{U\"ey%",
};

// The open dialog was cancelled.
inline constexpr std::array<std::string_view, 2> NoFileChosenPieces = {
    "bf8](S+mz^$z-](r.V$pwS(\\w`@v,[2b ^$T5d-w\"b+]y_{j-X2V'`%X2g|m?n",
    "W_([&S7L&P(o9j#h%Y0h|P'h,a*v0M!b7m!n&d|c3b%Z>",
};

// The file lacks a right or a wrong line among its first lines. The advice holds
// also when the set was opened directly and Start round keeps it.
inline constexpr std::array<std::string_view, 4> CheckFailedPieces = {
    "h_\"_2_-^%c~j(w'X+tvR}W}M2[)j8OzSzdKnvh)fzr i$pzT+\\'qF-8\\z`xlvn\"d(]'r",
    ")_}^wm+a!d\"_9Zxrwi0]yL,]2a#\\8^{U m1[~i~w;U{\\y_#T'P2i}k!k%v7Z S5j(]3",
    ",i(Zym$b T5#{]z\\%cy_{j0R'Z4nAy2>$^rbzz|g&e{X%p)S}hx[!\\Dk",
    "$i8a&S7Z ^*c~j3d,Z$e}Z'h&W)%",
};

// The chosen file has gone before loading: pieces 1 and 2, then 3 and 4 in a second box.
inline constexpr std::array<std::string_view, 4> FileGonePieces = {
    "h_}k$c|l&X%i9^|_{t*`*j{Q\"eyv{M!\\'m1Qzz g)aztq_.j&X%WBv",
    "]k8Ysg7arezz{]xa6b gyODh%W#X&Qvm'k1Szg~lxWD",
    "W_([&S7L&P(o9j#h%Y0e$j)Ru]4X8](S+mz^$z",
    "(\\-ksUxb |",
};

// Shown once per load, before a global coded file is decoded.
inline constexpr std::array<std::string_view, 2> GlobalSchemeNoticePieces = {
    "h_\"_2_-^%c~j(w'X+tyd4^-X%Wxv\"Z2b ^1^\"_~j3Z#drR!j{XvWxv~[%[Ex",
    "]k8c{Z$xsT5_~[#W{Y0h|T%N2[)v%[sR+'",
};

// The scramble spec of coded question files (capitals, no letter twice in a row).
inline constexpr std::array<std::string_view, 1> ScrambleSpecPieces = {
    "_Ho0S;oKe1aAs;[Cl?^6[>q8g",
};

// The score counters broke their invariant.
inline constexpr std::array<std::string_view, 1> ShareAbove100Pieces = {
    "h_}k&Q'kvnxj/f(X)h0R'P8X(f4f~k&b|i1v#j,]3c)dr]yX,h'Zue8O~Wzd%wAz-g3g~Z0ay]{N!fu^}k&V'p "
    "n#\\3wuX6l#`#RF",
};

}  // namespace kvt23::texts
