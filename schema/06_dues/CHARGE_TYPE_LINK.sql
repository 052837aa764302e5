/* Ties each charge to the charge type of its code, when there is one, through CHARGE.CHARGE_TYPE_LINK
   and its foreign key, so that a charge type's code cannot change under the charges made with it,
   whichever workstation writes first. */
SET TERM ^ ;

CREATE TRIGGER CHARGE_TYPE_LINK FOR CHARGE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  NEW.CHARGE_TYPE_LINK = (SELECT CT.CHARGE_CODE FROM CHARGE_TYPE CT WHERE CT.CHARGE_CODE = NEW.CHARGE_CODE);
END^

SET TERM ; ^
