<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>QMsgBox</name>
    <message><source>提示</source><translation>ヒント</translation></message>
    <message><source>错误</source><translation>エラー</translation></message>
    <message><source>固件更新失败</source><translation>ファームウェア更新失敗</translation></message>
    <message><source>固件更新成功</source><translation>ファームウェア更新完了</translation></message>
    <message><source>USB连接已断开</source><translation>USB接続が切断されました</translation></message>
    <message><source>警告</source><translation>警告</translation></message>
    <message><source>确定</source><translation>OK</translation></message>
    <message><source>取消</source><translation>キャンセル</translation></message>
    <message><source>取消 </source><translation>キャンセル</translation></message>
    <message><source>是</source><translation>はい</translation></message>
    <message><source>否</source><translation>いいえ</translation></message>
    <message><source>忽略</source><translation>無視</translation></message>
    <message><source>退出</source><translation>終了</translation></message>
    <message><source>清空</source><translation>クリア</translation></message>
    <message><source>默认</source><translation>デフォルト</translation></message>
</context>
</TS>
