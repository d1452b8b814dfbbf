#include "errors.h"
#include "value.h"

#include <unordered_map>

namespace vbs {

int errorFromHresult(int32_t number)
{
    uint32_t code = uint32_t(number);
    if ((code & 0xffff0000u) == 0x800a0000u) // VBScript's own facility
        return int(code & 0xffffu);
    static const std::unordered_map<uint32_t, int> known = {
        {0x80004001u, 445}, {0x80004002u, 430}, {0x80020001u, 458}, {0x80020003u, 438},
        {0x80020004u, 448}, {0x80020005u, 13}, {0x80020006u, 438}, {0x80020007u, 446},
        {0x80020008u, 458}, {0x8002000au, 6}, {0x8002000bu, 9}, {0x8002000cu, 447},
        {0x8002000du, 10}, {0x8002000eu, 450}, {0x8002000fu, 449}, {0x80020011u, 451},
        {0x80020012u, 11}, {0x80028ca0u, 13}, {0x80028ca1u, 9}, {0x80028ca2u, 57},
        {0x80030002u, 432}, {0x80030003u, 76}, {0x80030004u, 67}, {0x80030005u, 70},
        {0x80030008u, 7}, {0x80040154u, 429}, {0x800401e3u, 429}, {0x800401f3u, 429},
        {0x80070005u, 70}, {0x8007000eu, 7}, {0x80070057u, 5}, {0x800706bau, 462},
    };
    auto it = known.find(code);
    return it == known.end() ? number : it->second;
}

} // namespace vbs
