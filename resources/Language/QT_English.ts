<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QMsgBox</name>
    <message><source>提示</source><translation>Tips</translation></message>
    <message><source>错误</source><translation>Error</translation></message>
    <message><source>固件更新失败</source><translation>Firmware update failed</translation></message>
    <message><source>固件更新成功</source><translation>Firmware update completed</translation></message>
    <message><source>USB连接已断开</source><translation>USB disconnected! </translation></message>
    <message><source>警告</source><translation>Warning</translation></message>
    <message><source>确定</source><translation>OK</translation></message>
    <message><source>取消</source><translation>Cancel</translation></message>
    <message><source>取消 </source><translation>Cancel</translation></message>
    <message><source>是</source><translation>Yes</translation></message>
    <message><source>否</source><translation>No</translation></message>
    <message><source>忽略</source><translation>Ignore</translation></message>
    <message><source>退出</source><translation>Quit</translation></message>
    <message><source>清空</source><translation>Clear</translation></message>
    <message><source>默认</source><translation>Default</translation></message>
</context>
</TS>
