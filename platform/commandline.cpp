#include "platform/commandline.h"

namespace platform {

std::string pathFromArgument(const std::string &argument)
{
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

} // namespace platform
