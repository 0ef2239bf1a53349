#include "app/reporting/event/helper/ContextBuilderHelper.h"

#include "app/reporting/BeaconClient.h"

namespace velmoria::reporting {

void ContextBuilderHelper::helpBuildingEvent(EventBuilder& builder) {
    std::shared_ptr<Context> context = client_.getContext();
    std::vector<Breadcrumb> breadcrumbs = context->getBreadcrumbs();
    if (!breadcrumbs.empty()) builder.withBreadcrumbs(std::move(breadcrumbs));
    if (auto http = context->getHttp()) builder.withBeaconInterface(http);
    if (auto user = context->getUser())
        builder.withBeaconInterface(
            std::make_shared<UserInterface>(user->id, user->username, user->ipAddress, user->email, user->data));
    for (const auto& [k, v] : context->getTags()) builder.withTag(k, v);
    for (const auto& [k, v] : context->getExtra()) builder.withExtra(k, v);
}

}  // namespace velmoria::reporting
