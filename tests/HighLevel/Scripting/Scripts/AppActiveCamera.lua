function Tester.onInit ( )
	local cam, plain, second = test.object ( 1 ), test.object ( 2 ), test.object ( 3 )
	local main = application.getCurrentUserMainCamera ( )
	local function activeIs ( o )
		local active = application.getCurrentUserActiveCamera ( )
		if o == nil then return active == nil end
		return object.isEqualTo ( active, o )
	end
	local rows = {
		test.row ( application.setCurrentUserActiveCamera, { cam } ),
		test.row ( activeIs, { cam }, true ),
		-- Not a camera: the override stays.
		test.row ( application.setCurrentUserActiveCamera, { plain } ),
		test.row ( activeIs, { cam }, true ),
		test.row ( application.setCurrentUserActiveCamera, { second } ),
		test.row ( activeIs, { second }, true ),
		test.row ( application.resetCurrentUserActiveCamera, { } ),
		test.row ( activeIs, { main }, true ),
	}
	test.run ( rows )
	test.done ( )
end
