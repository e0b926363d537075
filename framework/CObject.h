// Root of the framework's classes: a virtual destructor and two diagnostics that do nothing.
#ifndef VORNICK_FRAMEWORK_COBJECT_H
#define VORNICK_FRAMEWORK_COBJECT_H

struct CRuntimeClass;
class CArchive;

class CObject
{
public:
    virtual const CRuntimeClass* GetRuntimeClass() const { return nullptr; }
    virtual ~CObject() = default;
    // Loads from or stores to an archive; an object with nothing to keep does nothing.
    virtual void Serialize(CArchive& archive) { (void)archive; }
    virtual void AssertValid() const {}
    virtual void Dump() const {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#endif
