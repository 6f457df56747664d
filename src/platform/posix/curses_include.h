#pragma once

// The wide-character curses interface, without the macros that would clash
// with ordinary names (timeout, clear, erase, ...).
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <curses.h>
