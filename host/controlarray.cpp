#include "controlarray.h"

#include "element.h"
#include "hostwindow.h"
#include "scriptobjects.h"

namespace host {

ControlArray::ControlArray(HostWindow &window, const KindInfo &kind) : m_window(window), m_kind(kind)
{
    m_elements.emplace(0, window.makeTemplate(kind));
}

ControlArray::~ControlArray() = default;

Element *ControlArray::element(int index) const
{
    auto found = m_elements.find(index);
    return found == m_elements.end() ? nullptr : found->second.get();
}

Element *ControlArray::load(int index)
{
    if (index < 0 || m_elements.count(index))
        return nullptr;
    std::unique_ptr<Element> element = m_kind.create(m_window, index);
    element->copySettingsFrom(model());
    element->setShown(false);
    Element *made = element.get();
    m_elements.emplace(index, std::move(element));
    return made;
}

vbs::Object *ControlArray::handle()
{
    if (!m_handle)
        m_handle = vbs::Ref<vbs::Object>(new ArrayHandle(*this));
    return m_handle.get();
}

} // namespace host
