#include "value.h"
#include "casemap.h"
#include "object.h"
#include "platform/codepage.h"

#include <cstdlib>
#include <new>

namespace vbs {

namespace {

// Scripts make and drop short strings all the time (Mid, Chr, a number as text),
// so blocks of a few small capacities are kept per thread for reuse instead of
// going back to the allocator. Capacity class k holds (8 << k) - 1 characters.
constexpr int SmallClasses = 6;          // up to 255 characters
constexpr int KeptPerClass = 64;

struct SmallBlockCache {
    StrRep *head[SmallClasses];
    int count[SmallClasses];
    bool closed; // the thread is ending: give blocks straight back
};
// Trivial, so reaching it costs no initialisation check.
thread_local SmallBlockCache t_smallBlocks;

// Hands the cached blocks back when the thread ends; strings released after that
// (static destructors) go straight to the allocator.
struct SmallBlockCacheCloser {
    ~SmallBlockCacheCloser()
    {
        for (int k = 0; k < SmallClasses; ++k)
            while (StrRep *h = t_smallBlocks.head[k]) {
                t_smallBlocks.head[k] = *reinterpret_cast<StrRep **>(h);
                std::free(h);
            }
        t_smallBlocks.closed = true;
    }
};
thread_local SmallBlockCacheCloser t_smallBlocksCloser;

constexpr size_t classCapacity(int k) { return (size_t(8) << k) - 1; }

int smallClassOf(size_t capacity)
{
    for (int k = 0; k < SmallClasses; ++k)
        if (capacity <= classCapacity(k))
            return k;
    return -1;
}

} // namespace

void StrRep::destroy(StrRep *rep)
{
    int k = smallClassOf(rep->capacity);
    if (k >= 0 && rep->capacity == classCapacity(k) && t_smallBlocks.count[k] < KeptPerClass
        && !t_smallBlocks.closed) {
        (void)&t_smallBlocksCloser; // registers the closer for this thread
        // The block's first bytes link it into the cache.
        *reinterpret_cast<StrRep **>(rep) = t_smallBlocks.head[k];
        t_smallBlocks.head[k] = rep;
        ++t_smallBlocks.count[k];
        return;
    }
    std::free(rep);
}

StrRep *StrRep::make(std::u16string_view text, size_t capacity)
{
    if (capacity < text.size())
        capacity = text.size();
    if (capacity > MaxLength)
        throw std::bad_alloc(); // caught at the allocation sites that can see huge sizes
    StrRep *rep = nullptr;
    int k = smallClassOf(capacity);
    if (k >= 0) {
        capacity = classCapacity(k);
        if ((rep = t_smallBlocks.head[k])) {
            t_smallBlocks.head[k] = *reinterpret_cast<StrRep **>(rep);
            --t_smallBlocks.count[k];
        }
    }
    if (!rep)
        rep = static_cast<StrRep *>(std::malloc(sizeof(StrRep) + (capacity + 1) * sizeof(char16_t)));
    if (!rep)
        throw std::bad_alloc();
    rep->refs = 1;
    rep->length = uint32_t(text.size());
    rep->capacity = uint32_t(capacity);
    rep->oddByte = false;
    if (!text.empty())
        std::memcpy(rep->chars(), text.data(), text.size() * sizeof(char16_t));
    return rep;
}

StrRep *StrRep::makeBytes(const uint8_t *bytes, size_t count)
{
    StrRep *rep = make({}, (count + 1) / 2);
    char16_t *c = rep->chars();
    for (size_t i = 0; i + 1 < count; i += 2)
        c[i / 2] = char16_t(bytes[i] | bytes[i + 1] << 8);
    if (count % 2)
        c[count / 2] = bytes[count - 1];
    rep->length = uint32_t(count / 2);
    rep->oddByte = count % 2 != 0;
    return rep;
}

StrRep *StrRep::empty()
{
    return make(std::u16string_view());
}

Variant Variant::object(Object *o)
{
    Variant v;
    v.m_tag = Tag::Object;
    v.m_u.obj = o;
    if (o)
        o->retain();
    return v;
}

Variant Variant::fromInt64(int64_t i)
{
    if (i >= -32768 && i <= 32767)
        return integer(int16_t(i));
    if (i >= INT32_MIN && i <= INT32_MAX)
        return longValue(int32_t(i));
    return dbl(double(i));
}

void Variant::retainPayload()
{
    switch (m_tag) {
    case Tag::String: ++m_u.str->refs; break;
    case Tag::Array: ++m_u.arr->refs; break;
    case Tag::Object: if (m_u.obj) m_u.obj->retain(); break;
    default: break;
    }
}

namespace {

// Releasing a value can release what it holds, and so on: a long chain of
// objects or nested arrays would recurse once per link. Past a small depth the
// last references are parked here and released by the outermost release, so
// the native stack never grows with the length of a chain.
struct PendingRelease {
    ArrayRep *array = nullptr;
    Object *object = nullptr;
};
thread_local int t_releaseDepth = 0;
thread_local std::vector<PendingRelease> t_pending;
constexpr int MaxReleaseDepth = 32;

void releaseNow(const PendingRelease &p)
{
    ++t_releaseDepth;
    if (p.array) {
        if (--p.array->refs == 0)
            delete p.array;
    } else {
        p.object->release();
    }
    --t_releaseDepth;
}

void drainPending()
{
    if (t_releaseDepth != 0)
        return;
    while (!t_pending.empty()) {
        PendingRelease p = t_pending.back();
        t_pending.pop_back();
        releaseNow(p);
    }
}

void releaseLast(const PendingRelease &p)
{
    if (t_releaseDepth > MaxReleaseDepth) {
        t_pending.push_back(p);
        return;
    }
    releaseNow(p);
    drainPending();
}

} // namespace

void Variant::releasePayload()
{
    switch (m_tag) {
    case Tag::String:
        if (--m_u.str->refs == 0)
            StrRep::destroy(m_u.str);
        break;
    case Tag::Array: {
        ArrayRep *a = m_u.arr;
        m_tag = Tag::Empty;
        if (a->refs > 1)
            --a->refs;
        else
            releaseLast({a, nullptr});
        break;
    }
    case Tag::Object:
        if (m_u.obj) {
            // Clear first: a terminator may look at this variable again.
            Object *o = m_u.obj;
            m_tag = Tag::Empty;
            if (o->refCount() > 1)
                o->release();
            else
                releaseLast({nullptr, o});
        }
        break;
    default: break;
    }
}

void ArrayRep::resize(size_t count)
{
    // Plain pages, as the system gives them. Huge pages asked for with
    // madvise made the kernel stop to compact memory first wherever it was
    // fragmented (the usual setting of transparent huge pages): a 32 MB
    // array's first writes took 10 to 60 ms longer on a busy machine, run
    // to run, for a few ms saved on a quiet one.
    items.resize(count);
}

Variant Variant::list(std::vector<Variant> items)
{
    auto *a = new ArrayRep;
    Variant v = array(a);
    a->addDimension(int32_t(items.size()) - 1);
    a->items = std::move(items);
    return v;
}

void ArrayRep::addDimension(int32_t upper)
{
    m_bounds.push_back(upper);
    m_listLength = m_bounds.size() == 1 ? uint64_t(int64_t(upper) + 1) : 0;
}

void ArrayRep::clearDimensions()
{
    m_bounds.clear();
    m_listLength = 0;
}

ArrayRep *Variant::unshareArray()
{
    auto *copy = new ArrayRep(*m_u.arr);
    copy->refs = 1;
    --m_u.arr->refs;
    m_u.arr = copy;
    return copy;
}

void Variant::appendString(std::u16string_view tail)
{
    StrRep *rep = m_u.str;
    size_t need = size_t(rep->length) + tail.size();
    if (rep->refs == 1 && need <= rep->capacity) {
        std::memcpy(rep->chars() + rep->length, tail.data(), tail.size() * sizeof(char16_t));
        rep->length = uint32_t(need);
        return;
    }
    // Room to grow, but never past the longest string: a join that fits must work.
    size_t capacity = need < 16 ? 16 : need <= StrRep::MaxLength / 2 ? need * 2 : need;
    if (rep->refs == 1 && capacity <= StrRep::MaxLength) {
        // Ours alone: let the allocator grow the block, in place or by remapping
        // its pages, rather than copying it. The tail may lie inside the block.
        const char16_t *old = rep->chars();
        bool inside = tail.data() >= old && tail.data() <= old + rep->length;
        size_t offset = inside ? size_t(tail.data() - old) : 0;
        auto *grown = static_cast<StrRep *>(std::realloc(rep, sizeof(StrRep) + (capacity + 1) * sizeof(char16_t)));
        if (!grown)
            throw std::bad_alloc();
        const char16_t *from = inside ? grown->chars() + offset : tail.data();
        std::memmove(grown->chars() + grown->length, from, tail.size() * sizeof(char16_t));
        grown->length = uint32_t(need);
        grown->capacity = uint32_t(capacity);
        m_u.str = grown;
        return;
    }
    StrRep *grown = StrRep::make(rep->view(), capacity);
    std::memcpy(grown->chars() + grown->length, tail.data(), tail.size() * sizeof(char16_t));
    grown->length = uint32_t(need);
    if (--rep->refs == 0)
        StrRep::destroy(rep);
    m_u.str = grown;
}

std::u16string foldName(std::u16string_view name)
{
    std::u16string out(name);
    for (auto &c : out)
        c = lowerCaseOf(c);
    return out;
}

std::u16string toU16(std::string_view utf8)
{
    return platform::decodeText(utf8, platform::CodePage::Utf8);
}

std::string toUtf8(std::u16string_view text)
{
    return platform::encodeText(text, platform::CodePage::Utf8);
}

int SimpleObject::memberId(std::u16string_view foldedName)
{
    const auto &names = memberNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == foldedName)
            return int(i) + 1;
    return UnknownMember;
}

} // namespace vbs
