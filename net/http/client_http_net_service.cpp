/*
 * Forwards the scripts' calls to the shared ClientHttpMamager, so an Init through one handle
 * changes the base address for every other handle as well.
 */
#include "net/http/client_http_net_service.h"

#include "foundation/patch/patch_hook.h"
#include "net/http/client_http_mamager.h"

ClientHttpNetService::ClientHttpNetService() : clientHttpMamager(ClientHttpMamager::Inst()) {
    RW_PATCH_CTOR(ClientHttpNetService);
}

void ClientHttpNetService::Init(const std::string& url) {
    RW_PATCH(ClientHttpNetService, Init, url);
    clientHttpMamager.Init(url);
}

std::optional<std::string> ClientHttpNetService::Get(const std::string& data) {
    RW_PATCH(ClientHttpNetService, Get, data);
    return clientHttpMamager.Get(data);
}
