#pragma once

class Subscriptions;
struct ServerInfo;

/// What the client tells the publisher: game events through the host, and analytics. No report carries the login text.
namespace GameReports {

/// Reports new roles and families, guide steps, boss tips and loaded maps as the bus announces them.
void Listen(Subscriptions& subscriptions);

void SelectServer(const ServerInfo& server);
void EnterGame();
/// Does nothing unless a role is in the world.
void ExitGame();

}  // namespace GameReports
