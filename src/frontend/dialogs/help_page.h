#pragma once
// The help page of the current screen: a hand-written text file of the install data, one per
// screen and language, wrapped into rows of the viewer's width and cut into pages of the rows the
// viewer's panel holds, with the page cursor and the dimming of the viewer's page buttons. The one
// help document of the game lives in class-wide state, from one opening of the viewer to the next.
//
// The file's marks, found anywhere in a line: "c/" centres its row, "u/" underlines it,
// "pagebreak/" makes its row the last of its page, "blank/" keeps its row from being drawn and
// from taking any height; a picture tag such as "btn_NavBar_Home/" puts that button's picture at
// the start of its row. Every other character is text to be shown.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_handle.h"

class THelpPage {
public:
    // Every row of the loaded document in reading order, fillers included: " " pushes a heading
    // off the last row of a page, "blank/" fills a page up to a page break.
    static std::vector<std::string> l_page;
    // Rows per page (at least 1 after a load; 0 before the first); the index of the last page;
    // the index of the page on show.
    static int pagelength;
    static int totalpages;
    static int currentpage;

    // Reads the help file of the current screen in the chosen language; 1 when loaded, 0 when
    // there is none (the document is then empty and the counters keep their values).
    static int LoadHelp();
    // Wraps one line of the file into rows and appends them, with the fillers the page breaks
    // and headings call for. Returns 0.
    static int AddToPage(const std::string &text);
    // The help canvas's drawing: the page counter and the rows of the page on show.
    static int DrawHelp();
    static int PagePrevious();
    static int PageNext();
    // The page buttons dimmed where there is no page to go to.
    static int UpdateHelpButtons();

    // The three Play pictures of the navigation bar's tags, read from their files once for each
    // opening of the viewer, and let go again when it closes.
    static void LoadPlayPictures();
    static void ReleasePlayPictures();
};

// The pieces of the text between single separators: never empty; two separators in a row give an
// empty piece between them.
std::vector<std::string> SplitString(std::string_view text, char separator);

// The install file of a screen's help page; empty when the language code holds anything but
// a-z, 0-9, "_" and "-", or the screen name anything but letters, digits, "_" and "-", so that
// neither can lead out of the help folder.
std::string HelpFilePath(std::string_view language, std::string_view screen);

// What the layout measures text with: by default the GUI font "Medium". Tests put a fixed-width
// measurer in its place; empty functions bring the font back.
struct HelpMeasurer {
    std::function<float(std::string_view)> width;
    std::function<float()> height; // the height of a row's text, without the 2-pixel gap
};
void SetHelpMeasurer(HelpMeasurer measurer);

// The 35 picture tags of the help files, in the order in which a row is searched for them.
struct HelpPictureTag {
    const char *tag;  // as written in a file, "btn_NavBar_Home/"
    float scale;      // the size the picture is drawn at
    int relationship; // 1..4 for a relationship portrait, else 0
    const char *file; // a picture read from the install folder, else null (a button's picture)
};
const std::vector<HelpPictureTag> &HelpPictureTags();
// The picture a tag shows now: its button's, the relationship portrait, or its file's (null when
// missing, or when the Play pictures are not loaded).
gfx::ImageRef HelpTagPicture(const HelpPictureTag &tag);

// The document emptied and the counters back to their start values.
void ResetHelpPageState();
