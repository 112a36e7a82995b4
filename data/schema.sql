-- JXC database: every table of the shop program and the rows a new shop starts with.
-- Names and codes compare case-insensitively (NOCASE); passwords compare exactly.

PRAGMA foreign_keys = OFF;

-- Master data -------------------------------------------------------------

CREATE TABLE sp (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    lb   TEXT COLLATE NOCASE,
    txm  TEXT COLLATE NOCASE,
    ppgg TEXT COLLATE NOCASE,
    dw   TEXT COLLATE NOCASE,
    jj   REAL,
    xjpf REAL,
    xjls REAL,
    kcsl REAL,
    kcjg REAL,
    kcje REAL,
    slt  REAL,
    jet  REAL,
    ms   TEXT,
    bz   TEXT
);
CREATE INDEX sp_product ON sp (txm, ppgg, dw);
CREATE INDEX sp_name ON sp (ppgg);
CREATE INDEX sp_category ON sp (lb);

CREATE TABLE lb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    lb TEXT COLLATE NOCASE
);
CREATE INDEX lb_name ON lb (lb);

CREATE TABLE dw (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    dw TEXT COLLATE NOCASE
);
CREATE INDEX dw_name ON dw (dw);

CREATE TABLE ghs (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    mc   TEXT COLLATE NOCASE,
    lxr  TEXT,
    lxdh TEXT,
    lxcz TEXT,
    lxdz TEXT,
    yb   TEXT,
    yhmc TEXT,
    yhzh TEXT,
    bz   TEXT
);
CREATE INDEX ghs_name ON ghs (mc);

CREATE TABLE kh (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    mc   TEXT COLLATE NOCASE,
    lxr  TEXT,
    lxdh TEXT,
    lxcz TEXT,
    lxdz TEXT,
    yb   TEXT,
    yhmc TEXT,
    yhzh TEXT,
    bz   TEXT
);
CREATE INDEX kh_name ON kh (mc);

CREATE TABLE yg (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    xm   TEXT COLLATE NOCASE,
    xb   TEXT,
    zw   TEXT,
    bm   TEXT,
    dh   TEXT,
    dz   TEXT,
    jbgz REAL DEFAULT 0,
    sfz  TEXT,
    bz   TEXT
);
CREATE INDEX yg_name ON yg (xm);

CREATE TABLE szxm (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    lb TEXT COLLATE NOCASE,
    xm TEXT COLLATE NOCASE
);
CREATE INDEX szxm_item ON szxm (lb, xm);

CREATE TABLE rklx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    lx TEXT COLLATE NOCASE
);
CREATE INDEX rklx_name ON rklx (lx);

-- Documents ---------------------------------------------------------------

CREATE TABLE cgglz (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    shbj   TEXT,
    zhidan TEXT,
    kdrq   TEXT,
    dh     TEXT COLLATE NOCASE,
    rq     TEXT,
    ghs    TEXT COLLATE NOCASE,
    hjsl   REAL,
    hjje   REAL,
    yhe    REAL,
    yfe    REAL,
    sfe    REAL,
    qk     REAL,
    jsr    TEXT COLLATE NOCASE,
    bz     TEXT
);
CREATE INDEX cgglz_dh ON cgglz (dh);
CREATE INDEX cgglz_rq ON cgglz (rq);
CREATE INDEX cgglz_kdrq ON cgglz (kdrq);

CREATE TABLE cgglc (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    dh   TEXT COLLATE NOCASE,
    bj   TEXT,
    txm  TEXT COLLATE NOCASE,
    ppgg TEXT COLLATE NOCASE,
    dw   TEXT COLLATE NOCASE,
    sl   REAL,
    jg   REAL,
    je   REAL
);
CREATE INDEX cgglc_dh ON cgglc (dh);
-- Lines staged or marked for removal, found by their mark without reading
-- every saved line when a form opens.
CREATE INDEX cgglc_mark ON cgglc (bj, dh);

CREATE TABLE xsglz (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    shbj   TEXT,
    zhidan TEXT,
    kdrq   TEXT,
    dh     TEXT COLLATE NOCASE,
    rq     TEXT,
    kh     TEXT COLLATE NOCASE,
    hjsl   REAL,
    hjje   REAL,
    yhe    REAL,
    yse    REAL,
    sse    REAL,
    qk     REAL,
    jsr    TEXT COLLATE NOCASE,
    bz     TEXT
);
CREATE INDEX xsglz_dh ON xsglz (dh);
CREATE INDEX xsglz_rq ON xsglz (rq);
CREATE INDEX xsglz_kdrq ON xsglz (kdrq);

CREATE TABLE xsglc (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    dh    TEXT COLLATE NOCASE,
    bj    TEXT,
    txm   TEXT COLLATE NOCASE,
    ppgg  TEXT COLLATE NOCASE,
    dw    TEXT COLLATE NOCASE,
    sl    REAL,
    jg    REAL,
    je    REAL,
    cbjg  REAL,
    cbje  REAL,
    maoli REAL
);
CREATE INDEX xsglc_dh ON xsglc (dh);
CREATE INDEX xsglc_mark ON xsglc (bj, dh);

CREATE TABLE rkglz (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    shbj   TEXT,
    dh     TEXT COLLATE NOCASE,
    kdrq   TEXT,
    zhidan TEXT,
    rq     TEXT,
    lx     TEXT COLLATE NOCASE,
    jsr    TEXT COLLATE NOCASE,
    bz     TEXT,
    hjsl   REAL,
    hjje   REAL
);
CREATE INDEX rkglz_dh ON rkglz (dh);
CREATE INDEX rkglz_rq ON rkglz (rq);
CREATE INDEX rkglz_kdrq ON rkglz (kdrq);

CREATE TABLE rkglc (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    dh   TEXT COLLATE NOCASE,
    bj   TEXT,
    txm  TEXT COLLATE NOCASE,
    ppgg TEXT COLLATE NOCASE,
    dw   TEXT COLLATE NOCASE,
    sl   REAL,
    jg   REAL,
    je   REAL
);
CREATE INDEX rkglc_dh ON rkglc (dh);
CREATE INDEX rkglc_mark ON rkglc (bj, dh);

-- Ledgers -----------------------------------------------------------------

CREATE TABLE cgfx (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    txm  TEXT COLLATE NOCASE,
    ppgg TEXT COLLATE NOCASE,
    dw   TEXT COLLATE NOCASE,
    sl   REAL,
    jg   REAL,
    je   REAL,
    ghs  TEXT COLLATE NOCASE,
    jsr  TEXT COLLATE NOCASE,
    dh   TEXT COLLATE NOCASE,
    rq   TEXT
);
CREATE INDEX cgfx_dh ON cgfx (dh);
CREATE INDEX cgfx_rq ON cgfx (rq);
-- A ledger's product index carries the employee and the figures: the
-- statistics by product or by employee, the in/out statistics and the totals
-- of the detail lists read the index alone, in its order, not every row.
CREATE INDEX cgfx_product ON cgfx (txm, ppgg, dw, jsr, sl, je);

CREATE TABLE xsfx (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    txm   TEXT COLLATE NOCASE,
    ppgg  TEXT COLLATE NOCASE,
    dw    TEXT COLLATE NOCASE,
    sl    REAL,
    jg    REAL,
    je    REAL,
    cbjg  REAL,
    cbje  REAL,
    maoli REAL,
    kh    TEXT COLLATE NOCASE,
    jsr   TEXT COLLATE NOCASE,
    dh    TEXT COLLATE NOCASE,
    rq    TEXT
);
CREATE INDEX xsfx_dh ON xsfx (dh);
CREATE INDEX xsfx_rq ON xsfx (rq);
CREATE INDEX xsfx_product ON xsfx (txm, ppgg, dw, jsr, sl, je, cbje, maoli);

CREATE TABLE rkfx (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    txm  TEXT COLLATE NOCASE,
    ppgg TEXT COLLATE NOCASE,
    dw   TEXT COLLATE NOCASE,
    jg   REAL,
    sl   REAL,
    je   REAL,
    rq   TEXT,
    dh   TEXT COLLATE NOCASE,
    lx   TEXT COLLATE NOCASE,
    jsr  TEXT COLLATE NOCASE
);
CREATE INDEX rkfx_dh ON rkfx (dh);
CREATE INDEX rkfx_rq ON rkfx (rq);
CREATE INDEX rkfx_product ON rkfx (txm, ppgg, dw, jsr, sl, je);

-- Settlement --------------------------------------------------------------

CREATE TABLE fkfx (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    shbj TEXT,
    rq   TEXT,
    dh   TEXT COLLATE NOCASE,
    ghs  TEXT COLLATE NOCASE,
    je   REAL,
    jsr  TEXT COLLATE NOCASE,
    bz   TEXT
);
CREATE INDEX fkfx_dh ON fkfx (dh);
CREATE INDEX fkfx_rq ON fkfx (rq);

CREATE TABLE skfx (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    shbj TEXT,
    rq   TEXT,
    dh   TEXT COLLATE NOCASE,
    kh   TEXT COLLATE NOCASE,
    je   REAL,
    jsr  TEXT COLLATE NOCASE,
    bz   TEXT
);
CREATE INDEX skfx_dh ON skfx (dh);
CREATE INDEX skfx_rq ON skfx (rq);

CREATE TABLE szfx (
    id  INTEGER PRIMARY KEY AUTOINCREMENT,
    rq  TEXT,
    lb  TEXT COLLATE NOCASE,
    xm  TEXT COLLATE NOCASE,
    se  REAL,
    ze  REAL,
    jsr TEXT COLLATE NOCASE,
    bz  TEXT
);
CREATE INDEX szfx_rq ON szfx (rq);

-- Recipes -----------------------------------------------------------------

CREATE TABLE zu (
    spid1 INTEGER,
    spid2 INTEGER,
    xs    REAL,
    sl    REAL
);
CREATE INDEX zu_whole ON zu (spid1);

CREATE TABLE chai (
    spid1 INTEGER,
    spid2 INTEGER,
    xs    REAL,
    sl    REAL
);
CREATE INDEX chai_whole ON chai (spid1);

-- Administration ----------------------------------------------------------

CREATE TABLE yhsz (
    yhmc TEXT COLLATE NOCASE,
    yhmm TEXT
);
CREATE INDEX yhsz_name ON yhsz (yhmc);

CREATE TABLE quanxian (
    yh TEXT COLLATE NOCASE,
    qx TEXT
);
CREATE INDEX quanxian_operator ON quanxian (yh, qx);

CREATE TABLE danwei (
    mczc TEXT,
    mcdy TEXT,
    lxr  TEXT,
    dh   TEXT,
    cz   TEXT,
    dz   TEXT,
    bz1  TEXT,
    bz2  TEXT,
    bz3  TEXT,
    bz4  TEXT
);

-- Work tables: only emptied, never read by column -------------------------

CREATE TABLE cghz  (id INTEGER PRIMARY KEY AUTOINCREMENT, xm TEXT, sl REAL, je REAL);
CREATE TABLE xshz  (id INTEGER PRIMARY KEY AUTOINCREMENT, xm TEXT, sl REAL, je REAL);
CREATE TABLE rkhz  (id INTEGER PRIMARY KEY AUTOINCREMENT, xm TEXT, sl REAL, je REAL);
CREATE TABLE kctj  (id INTEGER PRIMARY KEY AUTOINCREMENT, xm TEXT, sl REAL, je REAL);
CREATE TABLE xstj3 (id INTEGER PRIMARY KEY AUTOINCREMENT, xm TEXT, sl REAL, je REAL);

-- Shipped rows ------------------------------------------------------------

INSERT INTO danwei (mczc, mcdy, lxr, dh, cz, dz, bz1, bz2, bz3, bz4)
VALUES ('光明灯饰商行', '光明灯饰商行', '王明', '0571-88886666', '0571-88886667',
        '灯具城三区108号', '', '', '谢谢惠顾，欢迎再来！', '货物售出七日内凭单退换。');

INSERT INTO yhsz (yhmc, yhmm) VALUES ('系统管理员', '827');

INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '系统设置');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '基本资料');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '采购开单');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '采购查询');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '零售开单');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '批发开单');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '销售查询');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '异动开单');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '异动查询');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '财务管理');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '库存归零');
INSERT INTO quanxian (yh, qx) VALUES ('系统管理员', '显示库存价格');
