#pragma once

// One control array of the host window: its kind, its template (element 0,
// which always exists) and the elements scripts created, by index.

#include "elementkind.h"

#include "script/object.h"

#include <QObject>

#include <map>
#include <memory>

namespace host {

class Element;
class HostWindow;

class ControlArray : public QObject {
    Q_OBJECT
public:
    ControlArray(HostWindow &window, const KindInfo &kind);
    ~ControlArray() override;

    const KindInfo &kind() const { return m_kind; }
    HostWindow &window() const { return m_window; }

    // Element `index`, or null when it was never created.
    Element *element(int index) const;
    Element &model() const { return *element(0); }
    size_t count() const { return m_elements.size(); }
    int lowest() const { return m_elements.begin()->first; }
    int highest() const { return m_elements.rbegin()->first; }
    template <class F> void forEach(F f) const
    {
        for (const auto &entry : m_elements)
            f(*entry.second);
    }

    // LoadObjectX: creates element `index` from element 0's settings of this
    // moment, hidden. Nothing happens for an index that exists or is negative.
    Element *load(int index);

    // The script handle for the array itself (QOR.Button).
    vbs::Object *handle();

private:
    HostWindow &m_window;
    const KindInfo &m_kind;
    std::map<int, std::unique_ptr<Element>> m_elements;
    vbs::Ref<vbs::Object> m_handle;
};

} // namespace host
