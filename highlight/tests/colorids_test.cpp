// The colour ids' gap buffer against a plain array doing the same edits: every
// edit, wherever the gap happens to be, must leave the same ids in the same
// places.

#include "colorids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using highlight::ColorIds;

namespace {

void expectSame(const ColorIds &ids, const std::vector<quint16> &model, int step)
{
    ASSERT_EQ(ids.size(), model.size()) << "after step " << step;
    for (size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(ids.at(i), model[i]) << "index " << i << " after step " << step;
}

TEST(ColorIds, EditsAnywhereMatchAPlainArray)
{
    std::mt19937 random(20270105);
    ColorIds ids;
    std::vector<quint16> model(300, 0);
    ids.assign(model.size());
    for (int step = 0; step < 4000; ++step) {
        const size_t size = model.size();
        const size_t at = random() % (size + 1);
        const quint16 id = quint16(random() % 7);
        switch (random() % 5) {
        case 0: // a burst of typing, long enough now and then to outgrow the gap
        case 1: {
            const size_t removed = random() % 3 == 0 ? random() % 4 : 0;
            const size_t added = random() % 10 == 0 ? 900 + random() % 2000 : random() % 3;
            ids.replace(at, removed, added, id);
            const size_t gone = std::min(removed, size - at);
            model.erase(model.begin() + ptrdiff_t(at), model.begin() + ptrdiff_t(at + gone));
            model.insert(model.begin() + ptrdiff_t(at), added, id);
            break;
        }
        case 2: { // a selection deleted
            const size_t removed = random() % 50;
            ids.replace(at, removed, 0, 0);
            model.erase(model.begin() + ptrdiff_t(at), model.begin() + ptrdiff_t(at + std::min(removed, size - at)));
            break;
        }
        case 3: { // a re-colouring over a range, across the gap or not
            const size_t to = at + random() % 200;
            ids.fill(at, to, id);
            std::fill(model.begin() + ptrdiff_t(at), model.begin() + ptrdiff_t(std::min(to, size)), id);
            break;
        }
        case 4: { // the document's length told again
            const size_t wanted = size + random() % 5 - 2;
            ids.resize(wanted);
            model.resize(wanted, 0);
            break;
        }
        }
        expectSame(ids, model, step);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(ColorIds, ClipsRangesToTheSize)
{
    ColorIds ids;
    ids.assign(4);
    ids.fill(2, 100, 5);                // clipped at the end
    ids.fill(3, 1, 9);                  // empty: nothing
    ids.replace(10, 3, 2, 7);           // beyond the end: appended
    ids.replace(1, 100, 0, 0);          // removes what there is
    const std::vector<quint16> expected{0};
    ASSERT_EQ(ids.size(), expected.size());
    EXPECT_EQ(ids.at(0), 0);
    ids.assign(0);
    ids.replace(0, 1, 3, 2);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.at(2), 2);
}

} // namespace
