// A font configuration for machines that have none (no /etc/fonts), linked
// into the self-contained stub only, which carries fontconfig inside it.
//
// Without a configuration file fontconfig prints an error line on standard
// error and knows no folders; the program still shows text in the faces it
// carries, so the line would only alarm. Before main() (and so before Qt asks
// fontconfig anything) this gives fontconfig a configuration of its own that
// looks where fonts are usually installed. Whatever the machine configures
// (a fonts.conf, FONTCONFIG_FILE or FONTCONFIG_PATH) is left to fontconfig.

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <unistd.h>

namespace {

const char kConfiguration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

bool machineConfiguresFonts()
{
    return std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")
        || ::access("/etc/fonts/fonts.conf", F_OK) == 0;
}

struct BareMachineFonts {
    BareMachineFonts()
    {
        if (machineConfiguresFonts())
            return;
        FcConfig *config = FcConfigCreate();
        if (!config)
            return;
        if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(kConfiguration), FcFalse)
            || !FcConfigSetCurrent(config)) {
            FcConfigDestroy(config);
            return;
        }
        // The current configuration holds its own reference now.
        FcConfigDestroy(config);
    }
};

const BareMachineFonts bareMachineFonts;

} // namespace
