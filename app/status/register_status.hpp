// status/register_status: scene-file type and inspector fields of the status manager.
#pragma once

void registerStatusComponents();
