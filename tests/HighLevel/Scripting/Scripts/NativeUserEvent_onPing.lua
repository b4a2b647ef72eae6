-- The values of a user event sent or posted by the native user callbacks, in order: the C++ side
-- reads their count and the values back from the model's variables.
function Tester.onPing ( ... )
	this.nCount ( arg.n )
	this.nNumber ( arg[1] or -1 )
	this.sText ( arg[2] or "" )
	this.bNil ( arg[3] == nil )
	this.bBoolean ( arg[4] == true )
	this.bObject ( arg[5] ~= nil )
end
