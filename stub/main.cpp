// link: the stub every compiled QOR program starts as.

#include "platform/dialogsession.h"
#include "platform/ownpath.h"
#include "stub/notices.h"
#include "stub/program.h"
#include "stub/startup.h"

int main(int argc, char **argv)
{
    if (stub::asksForLicenses(argc, argv))
        return stub::printLicenses();
    platform::DialogSession dialogs(argc, argv);
    stub::Environment environment{platform::ownImageFile(), dialogs, [&](const std::string &source) {
                                      return stub::runProgram(source, argc, argv, dialogs);
                                  }};
    return stub::start(environment);
}
