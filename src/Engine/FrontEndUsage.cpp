/*
 * Prints the player's command-line help to a stream the caller chooses, in three writes that come
 * out as one text: the heading, the option list, then a closing note with examples. The program
 * and startup pack names come from the header's constants, so a change there reaches the help as
 * well.
 */
#include "Engine/FrontEndUsage.h"

namespace Veldra::ClientCore::FrontEnd {

// The stream must already be open for writing; it is neither flushed nor closed here, and a failed
// write is not reported to the caller.
void WriteUsage(std::FILE* pOut) {
  std::fprintf(pOut,
               "\n"
               "%s : Korvane3D Engine player\n"
               "-----------------------------------\n"
               "Usage : %s [OPTIONS] [ZPAfile]\n"
               "\n",
               kProgramName, kProgramName);
  // fputs takes the text as it stands, so a percent sign added to the option list needs no
  // doubling, whereas the fprintf texts before and after would need it written twice.
  std::fputs("  -c=PATH/URL, --server=PATH/URL\n"
             "      set the path or the url to retrieve the start environnement xml.\n"
             "  -w=NUM, --width=NUM\n"
             "      set the width of window engine\n"
             "  -h=NUM, --height=NUM\n"
             "      set the height of window engine\n"
             "  -f=0-1, --fullscreen=0-1\n"
             "      set 0 to force windowed mode at start\n"
             "      set 1 to force fullscreen mode at start (default)\n"
             "  -F=0-1, --forcefailsafe=0-1\n"
             "      set 0 to start the application normally (default)\n"
             "      set 1 to force failsafe mode at start\n"
             "  -a=0-3, --appaalevel=0-3\n"
             "      set antialias level\n"
             "        set 0 to use user settings for antialias (default)\n"
             "        set 1 for antialias to None\n"
             "        set 2 for antialias to 2x\n"
             "        set 3 for antialias to 4x\n"
             "  -s=0-1, --appshadowlevel=0-1\n"
             "      set the use of shadows\n"
             "        set 0 to use user settings for shadows (default)\n"
             "        set 1 not to use shadows\n"
             "  -p=0-1, --apppostrelevel=0-1\n"
             "      set the use of post render effects\n"
             "        set 0 to use user settings for post render effects (default)\n"
             "        set 1 not to use post render effects\n"
             "  -r=0-1, --appreflectlevel=0-1\n"
             "      set the use of reflections\n"
             "        set 0 to use user settings for reflections (default)\n"
             "        set 1 not to use reflections\n"
             "\n",
             pOut);
  // The arguments fill the %s marks in order: the startup pack's name first, then the program's
  // name once for each example line.
  std::fprintf(pOut,
               "Note: if ZPAfile is not specified, Korvane3D Engine will launch the first .zpa file found different "
               "from %s .\n"
               "Example: %s -w=800 -h=600 -f=0 Demo-1.0.zpa\n"
               "Example: %s --config =http://localhost/Demo-2.0.xml --width=800 --height=600 --fullscreen=0 "
               "Demo-2.0.zpa\n",
               kStartupPackName, kProgramName, kProgramName);
}

}  // namespace Veldra::ClientCore::FrontEnd
