#pragma once
// The common base of every strip: the object itself is the list of segments in chain order and
// it holds a second list of joints, the points where consecutive segments meet. Neither list
// owns its elements; the strip's owner deletes them.
//
// A strip's record is the joint list, then the segment list, so that the segments' end points
// read back as references to joints already read and segments and joint list share the very
// point objects.
//
// Whoever owns a strip deletes what it lists, so a loaded strip takes as elements only objects
// its own record made: an object an earlier record made has an owner already and would be
// deleted twice.
#include <unordered_set>
#include <vector>

#include "CArchive.h"
#include "CObList.h"

class CArchive;

class CJointList : public CObList {
public:
    CJointList() = default;
};

class CStripBase : public CObList {
public:
    CStripBase() = default;
    ~CStripBase() override = default;

    // Appended to the list's slots: any segment or joint modified.
    virtual bool IsModified() const;

    // Loading appends to both lists. A record that fails part way, or whose contents
    // CheckLoaded refuses, leaves both lists as they were, deletes what the load created and
    // passes the archive exception on.
    void Serialize(CArchive& ar) override;

    // Empties both lists; the elements stay alive.
    void RemoveAll();

    CJointList& GetJoints() { return m_joints; }
    const CJointList& GetJoints() const { return m_joints; }

protected:
    // Objects one load created, segments and joints apart.
    struct LoadedObjects {
        std::vector<CObject*> segments;
        std::vector<CObject*> joints;
        const CArchive* archive = nullptr;
        size_t mark = 0;  // the archive's load mark before the strip was read
    };

    // The elements of a list, for membership tests: outlines run to tens of thousands of
    // joints, and a list scan per element would make a load or an edit quadratic.
    static std::unordered_set<const CObject*> MembersOf(const CObList& list);

    // The classes the elements of each list must be of, or null for any. An element of another
    // class is refused by its tag, before the archive makes it: made, an object of any class
    // (a whole section, say) would have to be taken apart again, and not every class can be.
    virtual const CRuntimeClass* JointClass() const { return nullptr; }
    virtual const CRuntimeClass* SegmentClass() const { return nullptr; }
    // Throws the archive exception when the lists read are not a strip of this kind.
    virtual void CheckLoaded(const LoadedObjects& loaded) const;
    // Whether this load made the object (null counts as made: it holds nothing).
    static bool MadeByLoad(const LoadedObjects& loaded, const CObject* object);
    // Deletes what a refused load created, each object once.
    virtual void DiscardLoaded(LoadedObjects& loaded);

    CJointList m_joints;

private:
    void Load(CArchive& ar);
    void RequireMadeSince(const CArchive& ar, size_t mark, POSITION lastJoint, POSITION lastSegment) const;
};
