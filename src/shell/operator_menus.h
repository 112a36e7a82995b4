#pragma once

struct AppContext;
class MainWindow;

// 操作员与权限, 暂时离开系统 and 更改我的密码.
void wireOperatorMenus(MainWindow &main, AppContext &context);
