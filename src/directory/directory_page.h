#pragma once

#include "platform/text_adapter.h"

namespace civ {

struct Session;
struct Settings;

// Forty entries a page in two columns of twenty; twelve pages list entries
// 1 to 480.
inline constexpr int kEntriesPerPage = 40;
inline constexpr int kListedEntries = 480;

// The first entry of the page after the one beginning at `firstShown`; after
// the page of 441 comes the first again.
int NextPage(int firstShown);

// Light grey on blue with the title red on cyan on a colour display, light
// grey on black with the title black on light grey on a monochrome one.
struct DirectoryColours {
  int listForeground;
  int listBackground;
  int titleForeground;
  int titleBackground;
};
DirectoryColours DirectoryColoursFor(const Settings& settings);

// The list colours in force and the border to match.
void SetListColours(TextAdapter& screen, const DirectoryColours& colours);

// The whole screen cleared in the list colours, the title on row 1 and the
// entries of the page on rows 3 to 22, each as its number and its name.
void DrawDirectoryPage(Session& session, int firstShown);

}  // namespace civ
