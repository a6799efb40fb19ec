/*
 * Binds each of the three custody action fields with bindOperation to the model and the matching
 * globallegal store operation, one operation per field.
 */
#include "EnterprisePrivilegeCustodyActions.h"

#include "Brannoway/globallegal/custody/EnterprisePrivilegeCustodyOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterprisePrivilegeCustodyActions enterprisePrivilegeCustodyActions(const WorkspaceModel &model)
{
    EnterprisePrivilegeCustodyActions a;
    a.createPrivilegeCustodyMatter = bindOperation(model, &gl::createPrivilegeCustodyMatter);
    a.privilegeCustodyEntries = bindOperation(model, &gl::privilegeCustodyEntries);
    a.createPrivilegeCustodyExport = bindOperation(model, &gl::createPrivilegeCustodyExport);
    return a;
}

} // namespace calderwick
